#pragma once
// Special folders and folder creation.
//
// Folders come from the environment: KX_COMMON_APPDATA (CSIDL_COMMON_APPDATA),
// KX_USER_APPDATA (CSIDL_APPDATA), KX_DESKTOP (CSIDL_DESKTOP and
// CSIDL_DESKTOPDIRECTORY). Unset, the XDG defaults under the home folder are
// used ($XDG_DATA_HOME or ~/.local/share, $XDG_CONFIG_HOME or ~/.config,
// ~/Desktop). Set but empty, the call fails. The base folder itself is not
// checked for existence (on Windows these folders always exist); it is
// created with CSIDL_FLAG_CREATE. Paths come back as native paths.
#include "windows.h"

#define CSIDL_DESKTOP 0x0000
#define CSIDL_APPDATA 0x001a
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_FLAG_DONT_VERIFY 0x4000
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

struct SECURITY_ATTRIBUTES;

extern "C" {
// path receives at most MAX_PATH characters.
KX_PLATFORM_API HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);
KX_PLATFORM_API HRESULT SHGetFolderPathA(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path);
// The folder joined with subDir ("\" separates). The joined folder must exist
// unless CSIDL_FLAG_CREATE (creates it) or CSIDL_FLAG_DONT_VERIFY is given.
KX_PLATFORM_API HRESULT SHGetFolderPathAndSubDirW(HWND owner, int csidl, HANDLE token, DWORD flags, LPCWSTR subDir,
                                                  LPWSTR path);
KX_PLATFORM_API HRESULT SHGetFolderPathAndSubDirA(HWND owner, int csidl, HANDLE token, DWORD flags, LPCSTR subDir,
                                                  LPSTR path);
KX_PLATFORM_API BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
KX_PLATFORM_API BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int csidl, BOOL create);
// Creates the folder and every missing parent. Returns ERROR_SUCCESS,
// ERROR_ALREADY_EXISTS (a folder is there), ERROR_FILE_EXISTS (a file is
// there), ERROR_BAD_PATHNAME (relative path) or ERROR_PATH_NOT_FOUND.
KX_PLATFORM_API int SHCreateDirectoryExW(HWND owner, LPCWSTR path, const SECURITY_ATTRIBUTES* security);
KX_PLATFORM_API int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* security);
}
