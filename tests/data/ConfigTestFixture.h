#pragma once
// A configuration store on a temporary common application data folder, with
// a logger that records what the store logs.
#include "KxLocalConfig.h"
#include "RecordingLogger.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(appData.path().empty());
    ::setenv("KX_COMMON_APPDATA", appData.path().c_str(), 1);
    configFolder = appData.path() + "/RaDiza/KxCorelDRAW/configs";
  }
  void TearDown() override { ::unsetenv("KX_COMMON_APPDATA"); }

  KxLocalConfig& Store() {
    if (!store) store = std::make_unique<KxLocalConfig>(&logger);
    return *store;
  }
  std::string ConfigFile(const std::string& name) const { return configFolder + "/" + name; }
  void ClearLog() {
    logger.debugLines.clear();
    logger.warnLines.clear();
  }

  TempFolder appData;
  std::string configFolder;
  RecordingLogger logger;
  std::unique_ptr<KxLocalConfig> store;
};
