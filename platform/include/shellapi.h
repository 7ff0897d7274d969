#pragma once
// Shell execution and command-line splitting.
//
// ShellExecute never starts a program: it records the call (kxplatform/
// ShellRecord.h) and appends one line to the file named by KX_SHELL_LOG.
// With KX_SHELL_OPEN=1 a PDF opened with the verb "open" (or none) is handed
// to xdg-open. Returns a value above 32 when the file exists, SE_ERR_FNF
// when it does not.
#include "windows.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5

extern "C" {
KX_PLATFORM_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                        INT showCommand);
KX_PLATFORM_API HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                        INT showCommand);
// Splits a command line by the Windows rules; free the result with LocalFree.
KX_PLATFORM_API LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* argCount);
}
