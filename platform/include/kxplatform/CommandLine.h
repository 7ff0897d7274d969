#pragma once
// The process command line returned by GetCommandLineW/A. By default it is
// built from the program's arguments, each quoted the Windows way when it
// needs it; the host program and tests may set it.
#include <string>
#include <vector>

#include "WinTypes.h"

namespace kx {
KX_PLATFORM_API void SetProcessCommandLine(const std::wstring& commandLine);
// Joins arguments into one command line that CommandLineToArgvW splits back.
KX_PLATFORM_API std::wstring QuoteCommandLine(const std::vector<std::wstring>& arguments);
}  // namespace kx
