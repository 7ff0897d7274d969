/*
 * Gives the Win32 scalar, pointer and handle names fixed widths on a platform that lacks them,
 * together with the export macro, the boolean constants and the HRESULT codes and their test
 * macros; every other platform header includes it. DWORD and LONG are pinned to 32 bits through
 * <cstdint>, so structure layouts and HRESULT sign tests do not depend on the width of long.
 */
#pragma once
// The Win32 scalar and handle types the system uses, declared for platforms
// without <windows.h>. Handles are opaque pointers holding small numbers.
#include <cstdint>
#include <cwchar>

// Every function and class of KxPlatform is exported, also to plug-ins built
// with hidden visibility.
#define KX_PLATFORM_API __attribute__((visibility("default")))
#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int BOOL;
typedef unsigned char BYTE;
typedef BYTE BOOLEAN;
typedef short SHORT;
typedef unsigned short USHORT;
typedef unsigned short WORD;
// Fixed at 32 bits, because unsigned long would be 64 bits on an LP64 Unix and would change every
// structure that holds a DWORD.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef double DOUBLE;
// Four bytes per character here (WinNls.h treats wide text as UTF-32), so a buffer size counted in
// WCHARs is not a count of UTF-16 units.
typedef wchar_t WCHAR;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef int32_t HRESULT;
typedef WORD ATOM;
typedef void* LPVOID;
typedef void* PVOID;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef LONG* LPLONG;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef wchar_t* LPWSTR;
typedef const wchar_t* LPCWSTR;
typedef short VARIANT_BOOL;

// Each handle name becomes a pointer to its own incomplete struct, so an HWND and an HMENU cannot
// be mixed up without a cast, while HANDLE stays a plain void*.
#define KX_DECLARE_HANDLE(name) \
  struct name##__;              \
  typedef struct name##__* name
KX_DECLARE_HANDLE(HWND);
KX_DECLARE_HANDLE(HINSTANCE);
KX_DECLARE_HANDLE(HMENU);
KX_DECLARE_HANDLE(HICON);
KX_DECLARE_HANDLE(HCURSOR);
KX_DECLARE_HANDLE(HBRUSH);
KX_DECLARE_HANDLE(HKEY);
typedef HINSTANCE HMODULE;
typedef void* HANDLE;
typedef HANDLE HLOCAL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_BADINDEX ((HRESULT)0x8002000BL)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
// Values that are already zero or negative as HRESULTs pass through, so 0 stays S_OK. Any other
// code keeps its low 16 bits under the 0x8007 facility prefix: 5 becomes 0x80070005, which equals
// E_ACCESSDENIED, and 0x57 becomes 0x80070057, which equals E_INVALIDARG.
#define HRESULT_FROM_WIN32(e) \
  ((HRESULT)(e) <= 0 ? (HRESULT)(e) : (HRESULT)((((uint32_t)(e)) & 0x0000FFFFu) | 0x80070000u))
// Only the sign is tested, so S_FALSE (1) counts as success just as S_OK does.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
