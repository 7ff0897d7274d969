/*
 * Detects developer mode from the host's command line. KxHostArguments splits the command line
 * with CommandLineToArgvW, and KxDetectDevMode tests every argument against the switch,
 * lowercasing each character before comparing.
 */
#include "KxDevMode.h"

#include <windows.h>
#include <shellapi.h>

#include <cwctype>

bool KxIsDevModeSwitch(const std::wstring& argument) {
  static const std::wstring kSwitch = L"-kx_devmode";
  // The length check comes first, so a prefix or a longer argument such as "-kx_devmodeX" never
  // matches.
  if (argument.size() != kSwitch.size()) return false;
  for (size_t i = 0; i < argument.size(); ++i) {
    if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(argument[i]))) != kSwitch[i]) return false;
  }
  return true;
}

int KxDetectDevMode(const std::vector<std::wstring>& arguments) {
  for (const std::wstring& argument : arguments) {
    if (KxIsDevModeSwitch(argument)) return 1;
  }
  return 0;
}

std::vector<std::wstring> KxHostArguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return arguments;
  for (int i = 0; i < count; ++i) arguments.emplace_back(argv[i]);
  // The strings are copied first, then the array that CommandLineToArgvW allocated is freed.
  LocalFree(argv);
  return arguments;
}
