/*
 * Checks that command lines split the way CommandLineToArgvW splits them. Also checks that
 * kx::QuoteCommandLine and kx::SetProcessCommandLine give a process command line that splits back
 * into the same arguments. Split is the reference: it copies the argv array into a vector and
 * frees it with LocalFree.
 */
#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>

#include <string>
#include <vector>

#include "kxplatform/CommandLine.h"

namespace {

std::vector<std::wstring> Split(const wchar_t* line) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(line, &count);
  std::vector<std::wstring> args(argv, argv + count);
  // The argv array holds count entries followed by a null one, and this checks that terminator.
  EXPECT_EQ(argv[count], nullptr);
  LocalFree(argv);
  return args;
}

TEST(CommandLine, SplitsByTheWindowsRules) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> args;
  } cases[] = {
      {L"CorelDRW.exe -kx_devmode", {L"CorelDRW.exe", L"-kx_devmode"}},
      {L"\"C:\\Program Files\\Corel\\CorelDRW.exe\"  /I   /W ",
       {L"C:\\Program Files\\Corel\\CorelDRW.exe", L"/I", L"/W"}},
      {L"p \"a b\" c\td", {L"p", L"a b", L"c", L"d"}},
      {L"p a\\\\b \\\\server\\share", {L"p", L"a\\\\b", L"\\\\server\\share"}},  // backslashes alone are literal
      {L"p a\\\"b", {L"p", L"a\"b"}},                                            // odd backslashes: literal quote
      {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
      {L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},  // even backslashes before a quote: half, and the quote closes
      {L"p \"\" x", {L"p", L"", L"x"}},
      {L"p a\"b c\"d", {L"p", L"ab cd"}},
      {L"p \"a\"\"b\"", {L"p", L"a\"b"}},  // doubled quote inside quotes
      {L"p \"\"\"a\"\"\"", {L"p", L"\"a\""}},
      {L"C:\\a\\\"b c", {L"C:\\a\\\"b", L"c"}},  // the program name has no escapes
      {L"\"prog name\"x y", {L"prog name", L"x", L"y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.args) << std::string(c.line, c.line + wcslen(c.line));
  EXPECT_EQ(Split(L"").size(), 1u) << "an empty line gives the program path";
}

TEST(CommandLine, ProcessCommandLineRoundTrips) {
  std::vector<std::wstring> args = {L"C:\\Corel\\CorelDRW.exe", L"-KX_DevMode", L"a \"q\" b", L"tail\\", L""};
  // Saved so the real command line can be put back at the end, so later tests reading
  // GetCommandLineW do not see these arguments.
  const std::wstring before = GetCommandLineW();
  kx::SetProcessCommandLine(kx::QuoteCommandLine(args));
  EXPECT_EQ(Split(GetCommandLineW()), args);
  // The ANSI view must match the wide one. Quotes inside an argument become \", and an argument
  // with a space or quote is wrapped in quotes. A trailing backslash outside quotes stays single,
  // and the empty argument becomes "".
  EXPECT_EQ(std::string(GetCommandLineA()), "C:\\Corel\\CorelDRW.exe -KX_DevMode \"a \\\"q\\\" b\" tail\\ \"\"");
  kx::SetProcessCommandLine(before);
}

}  // namespace
