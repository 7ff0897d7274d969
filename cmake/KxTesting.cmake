# kx_add_test(NAME name LABEL area SOURCES ... LIBS ... [PROPERTIES name value ...])
# One GoogleTest executable per call; each test case is registered with ctest,
# labelled with its area, and runs with the offscreen Qt platform. PROPERTIES
# are further ctest properties of every case (a fixture it needs, say).
include(GoogleTest)
function(kx_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # gtest_discover_tests flattens a list-valued ENVIRONMENT property (only its
  # first entry would reach the tests), so the environment is set by the
  # command that starts each test (and the discovery run) instead.
  set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
    ASAN_OPTIONS=detect_leaks=0 KX_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${T_LABEL}
      TIMEOUT 300
      ${T_PROPERTIES})
endfunction()
