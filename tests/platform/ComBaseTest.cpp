/*
 * Checks three parts of the platform's COM-style base: GUID parsing and printing, reference
 * counting through CountedPtr, and HostError as an exception that std::exception handlers do not
 * catch.
 */
#include <gtest/gtest.h>

#include "kxplatform/ComBase.h"

namespace {

// Counts live instances in the caller's int, so a test can see exactly when the last reference
// destroys the object.
struct Probe : kx::RefCounted {
  explicit Probe(int* alive) : alive_(alive) { ++*alive_; }
  ~Probe() override { --*alive_; }
  int* alive_;
};

TEST(ComBase, GuidRoundTripsThroughText) {
  auto g = kx::ParseGuid("{d0e2324b-4dfd-419b-a216-980ec6480334}");
  ASSERT_TRUE(g);
  EXPECT_EQ(kx::GuidToString(*g), "{D0E2324B-4DFD-419B-A216-980EC6480334}");
  EXPECT_EQ(kx::ParseGuid("D0E2324B-4DFD-419B-A216-980EC6480334"), g);
  // Each bad input fails in a different way: empty, one hex digit short in the last group, an
  // underscore for a dash, and a letter that is not hex.
  for (const char* bad : {"", "{D0E2324B-4DFD-419B-A216-980EC648033}", "D0E2324B_4DFD-419B-A216-980EC6480334",
                          "G0E2324B-4DFD-419B-A216-980EC6480334"})
    EXPECT_FALSE(kx::ParseGuid(bad)) << bad;
}

TEST(ComBase, CountedPtrReleasesTheLastReference) {
  int alive = 0;
  {
    kx::CountedPtr<Probe> a(new Probe(&alive));
    kx::CountedPtr<Probe> b = a;
    EXPECT_EQ(a->RefCount(), 2u);
    a.reset();
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(ComBase, HostErrorIsNotAStandardException) {
  try {
    kx::ThrowIfFailed(E_POINTER);
    FAIL();
  } catch (const std::exception&) {
    FAIL() << "must not be a std::exception";
  } catch (const kx::HostError& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
    EXPECT_FALSE(e.ErrorMessage().empty());
  }
}

}  // namespace
