#pragma once
// Process listing and image names (see kxplatform/WinProcess.h).
#include "windows.h"

extern "C" {
// Fills ids (size in bytes); bytesReturned receives the bytes used.
KX_PLATFORM_API BOOL EnumProcesses(DWORD* processIds, DWORD size, DWORD* bytesReturned);
// The image path in device form; returns its length, 0 on failure.
KX_PLATFORM_API DWORD GetProcessImageFileNameA(HANDLE process, LPSTR imageFileName, DWORD size);
}
