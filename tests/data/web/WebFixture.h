#pragma once
// Web tests: a fake print service on 127.0.0.1, both web APIs pointed at it,
// the special folders in a temporary folder and every key at its default.
#include "../TempFolder.h"
#include "KxFakePrintService.h"
#include "KxQtTestApp.h"
#include "KxScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QThread>

#include <chrono>

class WebFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kxtest::EnsureCoreApplication();
    env.Set("KX_USER_APPDATA", folder / "user");
    env.Set("KX_COMMON_APPDATA", folder / "common");
    env.Set("KX_PRODUCT_API_URL", fake.BaseUrl());
    env.Set("KX_UPDATE_API_URL", fake.BaseUrl() + "/");
    for (const char* name : {"KX_APP_KEY", "KX_UPDATE_KEY", "KX_DISTRIBUTOR_KEY", "KX_INTERNAL_USER",
                             "KX_INTERNAL_PASSWORD", "KX_OS_VERSION", "KX_NATIVE_ARCH", "KX_MAC_ADDRESS"})
      env.Unset(name);
  }

  // Runs a worker thread to its end.
  static void RunToEnd(QThread& thread) {
    thread.start();
    ASSERT_TRUE(thread.wait(20000)) << "the worker did not end";
  }

  kxtest::KxFakePrintService fake;
  TempFolder folder;
  kxtest::KxScopedEnvironment env;
};

// Milliseconds that f takes.
template <class F>
long long MillisecondsOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
