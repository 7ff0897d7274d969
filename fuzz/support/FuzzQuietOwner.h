#pragma once
// A UI facade for the stored-file targets: the store logs through it, and
// nothing is kept or shown.
#include "IKxCorelDRAWUI.h"

class FuzzQuietOwner : public IKxCorelDRAWUI
{
public:
    FuzzQuietOwner() : IKxCorelDRAWUI(nullptr, nullptr) {}

    void AutoGroup(bool) override {}
    void SameGroup(bool) override {}
    void AutoBleed() override {}
    void StandardSize() override {}
    void Preflight(const wchar_t*) override {}
    int LocatePreflightObject(KxTrapObject*) override { return 0; }
    int PreflightFix(KxPreflightReport*) override { return 0; }
    int FixPreflightObject(KxTrapItem*, KxTrapObject*) override { return 0; }

    void LogDebug(const wchar_t*) override {}
    void LogDebug(const char*, ...) override {}
    void LogInfo(const wchar_t*) override {}
    void LogInfo(const char*, ...) override {}
    void LogNotice(const wchar_t*) override {}
    void LogNotice(const char*, ...) override {}
    void LogWarn(const wchar_t*) override {}
    void LogWarn(const char*, ...) override {}
    void LogError(const wchar_t*) override {}
    void LogError(const char*, ...) override {}
    void LogCrit(const wchar_t*) override {}
    void LogCrit(const char*, ...) override {}
    void LogAlert(const wchar_t*) override {}
    void LogAlert(const char*, ...) override {}
    void LogEmerg(const wchar_t*) override {}
    void LogEmerg(const char*, ...) override {}
    void LogFatal(const wchar_t*) override {}
    void LogFatal(const char*, ...) override {}
};

namespace kxfuzz {

// The store on the scratch folder as the common application data folder;
// the path of one of its files.
class KxLocalConfig& Store();
std::string StoreFile(const char* name);

}  // namespace kxfuzz
