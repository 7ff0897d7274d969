#pragma once
// Code-page conversions. Narrow text of the ANSI code page (CP_ACP) is UTF-8
// on this platform; other code pages (936 GBK, ...) are converted with iconv.
// Wide text is wchar_t (UTF-32 here). Characters a code page cannot hold
// become '?'; undecodable bytes become U+FFFD.
#include "WinError.h"
#include "WinTypes.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

extern "C" {
KX_PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                                        int wideLength);
KX_PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);
KX_PLATFORM_API UINT GetACP();
}
