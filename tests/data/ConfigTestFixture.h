#pragma once
// A configuration store on a temporary common application data folder, with
// an owner that records what the store logs.
#include "KxLocalConfig.h"
#include "RecordingOwner.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(appData.path().empty());
        ::setenv("KX_COMMON_APPDATA", appData.path().c_str(), 1);
        configFolder = appData.path() + "/RaDiza/KxCorelDRAW/configs";
    }
    void TearDown() override { ::unsetenv("KX_COMMON_APPDATA"); }

    KxLocalConfig& Store()
    {
        if (!store)
            store = std::make_unique<KxLocalConfig>(&owner);
        return *store;
    }
    std::string ConfigFile(const std::string& name) const { return configFolder + "/" + name; }
    void ClearLog()
    {
        owner.debugLines.clear();
        owner.warnLines.clear();
    }

    TempFolder appData;
    std::string configFolder;
    RecordingOwner owner;
    std::unique_ptr<KxLocalConfig> store;
};
