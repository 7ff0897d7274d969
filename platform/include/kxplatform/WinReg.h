#pragma once
// The registry, read from a text file.
//
// KX_REGISTRY names a UTF-8 file in the form regedit exports (REGEDIT5):
// "[HKEY_CLASSES_ROOT\Key\Sub]" sections holding string values, '@="..."'
// for the key's default value and '"Name"="..."' for a named one, with "\\"
// and "\"" as the only escapes. Every key named by a section, and every key
// above it, exists; sub-keys enumerate in the order they first appear.
// Unset, the registry is empty. A file that does not parse is reported on
// standard error with its line and read as an empty registry.
//
// Views: a 32-bit process (kxplatform/WinSysInfo.h) on a 64-bit machine reads
// HKEY_CLASSES_ROOT\CLSID\... from HKEY_CLASSES_ROOT\Wow6432Node\CLSID\...
// unless it asks for KEY_WOW64_64KEY; a 64-bit process gets the redirected
// keys with KEY_WOW64_32KEY. The registry is read only: nothing writes it.
#include "WinError.h"
#include "WinTypes.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef BYTE* LPBYTE;
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef FILETIME* PFILETIME;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define KEY_QUERY_VALUE 0x0001
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019

#define REG_NONE 0
#define REG_SZ 1

#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L

extern "C" {
KX_PLATFORM_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// nameSize: characters, terminator included, in; written without it, out.
KX_PLATFORM_API LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                   LPWSTR className, LPDWORD classSize, PFILETIME lastWriteTime);
// A null or empty name is the key's default value. dataSize counts bytes,
// terminator included.
KX_PLATFORM_API LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                      LPDWORD dataSize);
KX_PLATFORM_API LONG RegCloseKey(HKEY key);
}
