#pragma once
// File version resources, read from a sidecar file.
//
// The resource of FILE is the text file "FILE.versioninfo" (UTF-8):
//
//   [Translation]
//   pairs=0409:04b0, 0804:03a8
//   [040904b0]
//   FileVersion=16.1.0.843
//   ProductName=...
//
// "[Translation]" lists the language and code-page pairs (hexadecimal) that
// "\VarFileInfo\Translation" returns; every other section is a string table
// named by language and code page, read through
// "\StringFileInfo\<section>\<Name>". No sidecar means no resource.
#include "WinTypes.h"

typedef UINT* PUINT;

extern "C" {
// The size of the block GetFileVersionInfoW fills; 0 when there is no resource.
KX_PLATFORM_API DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
KX_PLATFORM_API BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
// Points into the block: the translation table (length in bytes) or a
// string (length in characters, terminator included).
KX_PLATFORM_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);
}
