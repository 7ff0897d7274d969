/*
 * Checks the dev mode switch parser, and checks that a newly constructed plugin context sets
 * devMode from the process command line.
 */
#include "CoreTestSupport.h"

#include <KxDevMode.h>
#include <kxplatform/CommandLine.h>

#include <gtest/gtest.h>

#include <string>

// Only the exact argument -kx_devmode turns the switch on, in any letter case; a suffix, a slash,
// a missing dash or an empty argument does not.
TEST(DevMode, SwitchMatchesWholeArgumentInAnyCase) {
  struct Case {
    const wchar_t* argument;
    bool on;
  };
  const Case cases[] = {
      {L"-kx_devmode", true},    {L"-KX_DEVMODE", true},  {L"-Kx_DevMode", true},
      {L"-KX_DEVMODE:1", false}, {L"/kx_devmode", false}, {L"-kx_devmode1", false},
      {L"-kx_devmode=1", false}, {L"kx_devmode", false},  {L"", false},
  };
  for (const Case& c : cases) {
    // The wide argument is narrowed one character at a time, only for the failure message.
    EXPECT_EQ(KxIsDevModeSwitch(c.argument), c.on) << std::string(c.argument, c.argument + wcslen(c.argument));
  }
}

TEST(DevMode, ContextReadsTheHostCommandLine) {
  // Later tests of this process read the command line too: give it back.
  struct Restore {
    std::wstring line = GetCommandLineW();
    // Runs even when an expectation fails, so later tests see the original command line.
    ~Restore() { kx::SetProcessCommandLine(line); }
  } restore;
  kx::SetProcessCommandLine(L"\"C:\\Program Files\\Corel\\CorelDRW.exe\" -KX_DEVMODE");
  // Each check builds a fresh context, which reads the command line in its constructor.
  EXPECT_EQ(KxPluginContext().devMode, 1);
  kx::SetProcessCommandLine(L"CorelDRW.exe -KX_DEVMODE:1 /kx_devmode");
  // Neither -KX_DEVMODE:1 nor /kx_devmode is the whole switch, so dev mode stays off.
  EXPECT_EQ(KxPluginContext().devMode, 0);
  // The program path is an argument too.
  kx::SetProcessCommandLine(L"-kx_devmode");
  EXPECT_EQ(KxPluginContext().devMode, 1);
}
