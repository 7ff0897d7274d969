#pragma once
// Process, thread, module, time and error-text services.
#include "WinError.h"
#include "WinTypes.h"

#include <cstdarg>

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

extern "C" {
KX_PLATFORM_API DWORD GetCurrentThreadId();
KX_PLATFORM_API DWORD GetCurrentProcessId();
KX_PLATFORM_API void Sleep(DWORD milliseconds);

// Local date and time from the process clock (tests may fix it, see
// kxplatform/Clock.h).
KX_PLATFORM_API void GetLocalTime(LPSYSTEMTIME time);

// The command line the process was started with (see kxplatform/CommandLine.h).
KX_PLATFORM_API LPWSTR GetCommandLineW();
KX_PLATFORM_API LPSTR GetCommandLineA();

// Modules: null is the program; a module handle from GetModuleHandleEx with
// FROM_ADDRESS names the shared library holding that address. File names are
// native paths.
KX_PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
KX_PLATFORM_API HMODULE GetModuleHandleA(LPCSTR moduleName);
KX_PLATFORM_API BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);
KX_PLATFORM_API BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module);
KX_PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
KX_PLATFORM_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// Frees what CommandLineToArgvW and FormatMessage(ALLOCATE_BUFFER) return.
KX_PLATFORM_API HLOCAL LocalFree(HLOCAL memory);

// The system's text for an HRESULT or a Win32 error code; FROM_SYSTEM only.
KX_PLATFORM_API DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                     DWORD size, va_list* arguments);
KX_PLATFORM_API DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                                     DWORD size, va_list* arguments);
}
