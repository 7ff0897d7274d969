# kx_add_test(NAME name LABEL area SOURCES ... LIBS ... [PROPERTIES name value ...])
# One GoogleTest executable per call; each test case is registered with ctest,
# labelled with its area, and runs with the offscreen Qt platform. PROPERTIES
# are further ctest properties of every case (a fixture it needs, say).
# Leaks are detected; the suppression file names only third-party libraries.
# A sanitizer finding (a leak at exit included) ends a program with a code
# none of ours uses; the programs a test starts inherit these options, and
# the test support fails a test whose program ended with it.
include(GoogleTest)
set(KX_SANITIZER_EXIT_CODE 23)
set(KX_LEAK_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/support/LeakSuppressions.txt)
# gcc 12's sanitizer runtime can crash its own leak tracer at exit in its
# __tls_get_addr handling ("Tracer caught signal 11"); not intercepting it avoids that.
set(KX_ASAN_OPTIONS detect_leaks=1:intercept_tls_get_addr=0:exitcode=${KX_SANITIZER_EXIT_CODE})
set(KX_LSAN_OPTIONS suppressions=${KX_LEAK_SUPPRESSIONS}:print_suppressions=0)
function(kx_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # gtest_discover_tests flattens a list-valued ENVIRONMENT property (only its
  # first entry would reach the tests), so the environment is set by the
  # command that starts each test (and the discovery run) instead.
  set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
    ASAN_OPTIONS=${KX_ASAN_OPTIONS} LSAN_OPTIONS=${KX_LSAN_OPTIONS}
    KX_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR})
  # Both bounds only stop a program that never ends: a slow machine must not
  # reach them, so they sit far above any test's run under load.
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 600
    PROPERTIES
      LABELS ${T_LABEL}
      TIMEOUT 1500
      ${T_PROPERTIES})
endfunction()
