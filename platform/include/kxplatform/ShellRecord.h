#pragma once
// What ShellExecute was asked to do.
#include <string>
#include <vector>

#include "WinTypes.h"

namespace kx::test {

struct ShellCall {
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  std::wstring directory;
  int showCommand = 0;
};

KX_PLATFORM_API std::vector<ShellCall> ShellCalls();
KX_PLATFORM_API void ClearShellCalls();

}  // namespace kx::test
