#pragma once
// Web tests: a fake print service on 127.0.0.1, both web APIs pointed at it,
// the special folders in a temporary folder and every key at its default.
#include "../TempFolder.h"
#include "KxFakePrintService.h"
#include "KxPatience.h"
#include "KxQtTestApp.h"
#include "KxScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QThread>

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
    ASSERT_TRUE(thread.wait(kxtest::kPatienceMs)) << "the worker did not end";
  }

  kxtest::KxFakePrintService fake;
  TempFolder folder;
  kxtest::KxScopedEnvironment env;
};
