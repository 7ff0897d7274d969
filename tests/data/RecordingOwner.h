/*
 * Stands in for the UI facade in data tests. Each command override does nothing and returns 0
 * where it must return a value. Only the narrow-string LogDebug and LogWarn calls are kept: they
 * are formatted into the public lists below, which tests read back. Wide-string log calls and all
 * other levels are dropped.
 */
#pragma once
// A UI facade for the data tests: records the log lines the store sends it
// and runs no command.
#include "IKxCorelDRAWUI.h"

#include <string>
#include <vector>

class RecordingOwner : public IKxCorelDRAWUI
{
public:
    // Both base constructor arguments are null, and no override here uses them.
    RecordingOwner() : IKxCorelDRAWUI(nullptr, nullptr) {}

    // One formatted entry per narrow LogDebug call, in call order.
    std::vector<std::string> debugLines;
    // One formatted entry per narrow LogWarn call, in call order.
    std::vector<std::string> warnLines;

    void AutoGroup(bool) override {}
    void SameGroup(bool) override {}
    void AutoBleed() override {}
    void StandardSize() override {}
    void Preflight(const wchar_t*) override {}
    int LocatePreflightObject(KxTrapObject*) override { return 0; }
    int PreflightFix(KxPreflightReport*) override { return 0; }
    int FixPreflightObject(KxTrapItem*, KxTrapObject*) override { return 0; }

    void LogDebug(const wchar_t*) override {}
    void LogDebug(const char* format, ...) override KX_PRINTF_FORMAT(2, 3);
    void LogInfo(const wchar_t*) override {}
    void LogInfo(const char*, ...) override {}
    void LogNotice(const wchar_t*) override {}
    void LogNotice(const char*, ...) override {}
    void LogWarn(const wchar_t*) override {}
    void LogWarn(const char* format, ...) override KX_PRINTF_FORMAT(2, 3);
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
