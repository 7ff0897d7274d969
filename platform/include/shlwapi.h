#pragma once
// Path tests. "\" and "/" both separate folders (see kxplatform/Paths.h).
#include "windows.h"

extern "C" {
KX_PLATFORM_API BOOL PathFileExistsW(LPCWSTR path);
KX_PLATFORM_API BOOL PathFileExistsA(LPCSTR path);
// Cuts the last path element and its separator; TRUE when something was cut.
KX_PLATFORM_API BOOL PathRemoveFileSpecW(LPWSTR path);
KX_PLATFORM_API BOOL PathRemoveFileSpecA(LPSTR path);
}
