// Deployment settings: the environment first, then settings.ini in the
// configuration folder; the web values fall back to the built-in defaults.
#include "../TempFolder.h"
#include "KxScopedEnvironment.h"
#include "KxWebSettings.h"
#include "kxplatform/KxSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using kx::KxSettings;
using KxI::KxWebSettings;

namespace {

// The configuration folder points at a temporary folder, and every web variable is unset, so each
// value comes only from the written file or the built-in default.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("KX_COMMON_APPDATA", folder.path());
    for (const char* name :
         {"KX_PRODUCT_API_URL", "KX_UPDATE_API_URL", "KX_APP_KEY", "KX_UPDATE_KEY", "KX_DISTRIBUTOR_KEY",
          "KX_INTERNAL_USER", "KX_INTERNAL_PASSWORD", "KX_TRANSFER_STALL_SECONDS"})
      env.Unset(name);
  }
  // Creates configs under the temporary folder at RaDiza/KxCorelDRAW/configs, then writes
  // settings.ini there.
  void WriteIni(const std::string& text) {
    const auto configs = std::filesystem::path(folder.path()) / "RaDiza" / "KxCorelDRAW" / "configs";
    std::filesystem::create_directories(configs);
    WriteBytes((configs / "settings.ini").string(), text);
  }

  TempFolder folder;
  kxtest::KxScopedEnvironment env;
};

}  // namespace

// With neither environment nor file, each key and the internal pair fall back to built-in values.
// Empty URLs mean no server is configured.
TEST_F(Settings, DefaultsAreTheBuiltInValuesAndNoServer) {
  EXPECT_EQ("qwmzrtuv7c2n5hk9ab3xyd0lpe8fgsj", KxWebSettings::AppKey());
  EXPECT_EQ("8b7e0a3c52f94d1e6a0c7b35e9d2f418", KxWebSettings::UpdateKey());
  EXPECT_EQ("VQWTRNB8716025PHXZ4738MGYCEHAT5Q", KxWebSettings::DistributorKey());
  EXPECT_EQ("qagmxc", KxWebSettings::InternalUser());
  EXPECT_EQ("quibly", KxWebSettings::InternalPassword());
  EXPECT_EQ("", KxWebSettings::ProductApiUrl());
  EXPECT_EQ("", KxWebSettings::UpdateApiUrl());
}

// Lines starting with # or ; are skipped, so the update key keeps its default. Spaces around the
// first "=" and at the end of a line are trimmed, and later "=" stay in the value. The product URL
// gains "api/index.html", the update URL gains "/api/", and the environment overrides the file.
TEST_F(Settings, EnvironmentComesBeforeTheSettingsFile) {
  WriteIni(
      "# deployment\n[General]\nKX_PRODUCT_API_URL = https://print.example:8443/\n"
      "KX_APP_KEY=from-file\n; KX_UPDATE_KEY=commented\nKX_UPDATE_API_URL=http://u\nKX_INTERNAL_PASSWORD=a=b \n");
  env.Set("KX_APP_KEY", "from-env");
  EXPECT_EQ("https://print.example:8443/api/index.html", KxWebSettings::ProductApiUrl());
  EXPECT_EQ("http://u/api/", KxWebSettings::UpdateApiUrl());
  EXPECT_EQ("from-env", KxWebSettings::AppKey());
  EXPECT_EQ("8b7e0a3c52f94d1e6a0c7b35e9d2f418", KxWebSettings::UpdateKey());
  EXPECT_EQ("a=b", KxWebSettings::InternalPassword());

  env.Set("KX_APP_KEY", "");  // set but empty still counts as set
  EXPECT_EQ(std::optional<std::string>(""), KxSettings::Find(KxSettings::AppKey));
}

// An empty configuration folder setting gives an empty ini path, so the file is never read and the
// default key applies.
TEST_F(Settings, UnresolvableConfigurationFolderMeansNoFile) {
  WriteIni("KX_APP_KEY=from-file\n");
  env.Set("KX_COMMON_APPDATA", "");
  EXPECT_EQ("", KxSettings::IniPath());
  EXPECT_EQ("qwmzrtuv7c2n5hk9ab3xyd0lpe8fgsj", KxWebSettings::AppKey());
}

// The stall bound is whole seconds; anything else keeps the default minute.
TEST_F(Settings, TransferStallBoundIsWholeSecondsOrTheDefault) {
  // The default is 60 seconds, and the file's 15 replaces it. Only whole numbers from 1 to 86400
  // are taken; zero, negatives, fractions, text, suffixes and overflow all keep 60.
  EXPECT_EQ(60, KxWebSettings::TransferStallSeconds());
  WriteIni("KX_TRANSFER_STALL_SECONDS=15\n");
  EXPECT_EQ(15, KxWebSettings::TransferStallSeconds());
  const struct {
    const char* text;
    long seconds;
  } rows[] = {{"1", 1},
              {"90", 90},
              {"86400", 86400},
              {"86401", 60},
              {"0", 60},
              {"-5", 60},
              {"2.5", 60},
              {"", 60},
              {"abc", 60},
              {"7s", 60},
              {"99999999999999999999", 60}};
  for (const auto& row : rows) {
    env.Set("KX_TRANSFER_STALL_SECONDS", row.text);
    EXPECT_EQ(row.seconds, KxWebSettings::TransferStallSeconds()) << row.text;
  }
}
