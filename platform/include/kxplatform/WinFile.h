#pragma once
// File and folder operations: folder creation, deletion, moves. Paths are
// system paths (kxplatform/Paths.h). A file held open by another program
// (kxplatform/HeldFiles.h) can be neither deleted nor moved nor replaced,
// and the call fails with ERROR_SHARING_VIOLATION, as on Windows.
#include "WinTypes.h"

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

struct _SECURITY_ATTRIBUTES;
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

extern "C" {
// Creates one folder; its parent must exist (ERROR_PATH_NOT_FOUND), and an
// existing file or folder gives ERROR_ALREADY_EXISTS.
KX_PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
KX_PLATFORM_API BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
// Deletes a file (not a folder: ERROR_ACCESS_DENIED).
KX_PLATFORM_API BOOL DeleteFileW(LPCWSTR path);
KX_PLATFORM_API BOOL DeleteFileA(LPCSTR path);
// Renames a file; an existing target is replaced only with
// MOVEFILE_REPLACE_EXISTING (else ERROR_ALREADY_EXISTS).
KX_PLATFORM_API BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
KX_PLATFORM_API BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
}
