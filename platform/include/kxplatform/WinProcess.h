#pragma once
// Other processes and the machine's drives, read from tables.
//
// KX_PROCESSES names a text file with one running process a line:
// "pid<TAB>image path in device form" (1200, a tab, then
// "\Device\HarddiskVolume2\Program Files\...\CorelDRW.exe"), optionally
// followed by "<TAB>denied" (OpenProcess is refused). A line "!fail" makes the listing fail.
// TerminateProcess removes the process's line from the file and records it
// (kxplatform/ProcessRecord.h). Real processes are never looked at.
//
// KX_DRIVES names a text file with one drive a line: the root ("C:\"), a
// tab, the device ("\Device\HarddiskVolume2"). A device "!fail" makes
// QueryDosDeviceA fail for that drive; a line "!fail" makes the drive listing fail.
//
// Unset, there are no other processes and no drives.
#include "WinError.h"
#include "WinTypes.h"

#define PROCESS_TERMINATE 0x0001
#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000

extern "C" {
KX_PLATFORM_API HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
KX_PLATFORM_API BOOL TerminateProcess(HANDLE process, UINT exitCode);
KX_PLATFORM_API BOOL CloseHandle(HANDLE object);

// Drive roots ("C:\"), each terminated, the list ended by an empty one;
// returns the length without the last terminator, or the size needed when
// the buffer is too small, 0 on failure.
KX_PLATFORM_API DWORD GetLogicalDriveStringsA(DWORD bufferLength, LPSTR buffer);
// deviceName is a drive ("C:"); the target receives its device path and an
// empty one after it. Returns the characters written, 0 on failure.
KX_PLATFORM_API DWORD QueryDosDeviceA(LPCSTR deviceName, LPSTR targetPath, DWORD maxCharacters);
}
