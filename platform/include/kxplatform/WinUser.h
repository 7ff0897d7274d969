/*
 * Declares the window manager under its Win32 names: the structures that travel to window
 * procedures and message loops, the constants for messages, styles, window and class longs,
 * showing, positioning, menus, message boxes and keys, and the C-linkage functions that take them.
 * A window procedure gets each message with two parameters, and the message constant decides what
 * those parameters mean. MSG carries a queued message from GetMessage or PeekMessage to
 * DispatchMessage. Each W and A pair takes the same arguments, with wide or narrow text.
 */
#pragma once
// The window manager the system talks to: window classes, windows, messages,
// message loops, popup menus, message boxes, keyboard and cursor.
//
// Handles are small numbers (stored sign-extended, never reused), so a handle
// passed through an int comes back as the same handle. SendMessage calls the
// window procedure on the caller's stack; PostMessage queues for the window's
// thread, and the queue is emptied by GetMessage/DispatchMessage, by
// kx::PumpPostedMessages and by any running Qt event loop of that thread.
#include "WinError.h"
#include "WinTypes.h"

// What a window procedure returns depends on the message it handled; for messages it does not
// handle, it returns what DefWindowProcW gives.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// One queued message, as GetMessageW and PeekMessageW fill it and TranslateMessage and
// DispatchMessageW read it.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// Travels in the lParam of WM_COPYDATA; cbData counts the bytes at lpData, and dwData is a tag the
// sender chooses.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  PVOID lpData;
};
typedef COPYDATASTRUCT* PCOPYDATASTRUCT;

// Registered with RegisterClassExW. lpszClassName is the name that CreateWindowExW, FindWindowW
// and GetClassNameW use, and lpfnWndProc is the procedure each window of the class starts with
// until GWLP_WNDPROC replaces it.
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};
// The narrow-text twin of WNDCLASSEXW, used with RegisterClassExA.
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// Reaches the window procedure through lParam with WM_NCCREATE and WM_CREATE. lpCreateParams is
// the last argument given to CreateWindowExW. Sizes come before coordinates (cy, cx, y, x), the
// reverse of the CreateWindowExW argument order.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTW* LPCREATESTRUCTW;
typedef CREATESTRUCTA* LPCREATESTRUCTA;

// The value is cast to pointer width before masking, so a full WPARAM or LPARAM can be split:
// 0x00020001 gives LOWORD 1 and HIWORD 2.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// Each half is cut to 16 bits and the result goes through DWORD, so it is never sign-extended:
// MAKELPARAM(-1, 0) is 0x0000FFFF, and MAKELPARAM(0, 0xFFFF) is a positive LPARAM of 0xFFFF0000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)(((DWORD)(WORD)(l)) | (((DWORD)(WORD)(h)) << 16)))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)(((DWORD)(WORD)(l)) | (((DWORD)(WORD)(h)) << 16)))

// Messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
// lParam points to a COPYDATASTRUCT.
#define WM_COPYDATA 0x004A
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
// Numbers below WM_USER are the system's messages. From WM_USER up, a window class defines its
// own; from WM_APP up, the application does.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Window styles
#define WS_OVERLAPPED 0x00000000L
// Sets the top bit, so in CREATESTRUCTW's signed LONG style a popup reads as negative; test styles
// with a mask, not a sign.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000). A test such as style & WS_CAPTION is also
// true for a window that only has a border; compare the masked value with WS_CAPTION instead.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// WS_OVERLAPPED is zero and adds nothing, so the result is 0x00CF0000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_CHILDWINDOW WS_CHILD
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_APPWINDOW 0x00040000L

// Class styles and colours
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define COLOR_WINDOW 5
// The int conversion yields INT_MIN. Passed as x or width, it asks for a default position or size.
#define CW_USEDEFAULT ((int)0x80000000)

// Window longs and class longs
#define GWL_WNDPROC (-4)
// The same index as GWL_WNDPROC. A procedure pointer does not fit the 32-bit LONG of
// GetWindowLongW, so read and write it with the LONG_PTR accessors.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_USERDATA (-21)
// Indexes for GetClassLongPtrW/A, which read the values a WNDCLASSEXW registered.
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_WNDPROC (-24)
#define GCLP_HICONSM (-34)

// ShowWindow
#define SW_HIDE 0
// SW_SHOWNORMAL and SW_NORMAL share one value, as do SW_SHOWMAXIMIZED and SW_MAXIMIZE.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos
#define HWND_TOP ((HWND)0)
// HWND_TOP is null; HWND_TOPMOST and HWND_NOTOPMOST are the pointers -1 and -2. Passed as
// insertAfter, they change the topmost state rather than naming a window.
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
// SWP_NOSIZE makes SetWindowPos ignore cx and cy, and SWP_NOMOVE makes it ignore x and y.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// PeekMessage
#define PM_NOREMOVE 0x0000
// PM_NOREMOVE leaves the message in the queue, so the next GetMessageW or PeekMessageW sees it
// again.
#define PM_REMOVE 0x0001

// Menus
#define MF_STRING 0x00000000L
// MF_STRING, MF_BYCOMMAND and MF_ENABLED are all zero. They are what you get when no bit is set,
// and a flags test can never detect them.
#define MF_BYCOMMAND 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
// The left-button and left/top alignment values are zero, the defaults when no such bit is set.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// Message boxes
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
// Splits a type word: MB_YESNO | MB_ICONQUESTION is 0x24, which masked with MB_TYPEMASK gives 4
// (MB_YESNO) and with MB_ICONMASK gives 0x20 (MB_ICONQUESTION).
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
// MB_ICONERROR, MB_ICONSTOP and MB_ICONHAND are one value.
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
// The answers MessageBoxW returns, naming the button that closed the box.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// VK_MENU is the Alt key.
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B

// SystemParametersInfo
#define SPI_GETWORKAREA 0x0030

extern "C" {
// Classes
KX_PLATFORM_API ATOM RegisterClassExW(const WNDCLASSEXW* wc);
KX_PLATFORM_API ATOM RegisterClassExA(const WNDCLASSEXA* wc);
KX_PLATFORM_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
KX_PLATFORM_API BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
KX_PLATFORM_API ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
KX_PLATFORM_API ULONG_PTR GetClassLongPtrA(HWND hwnd, int index);

// Windows
KX_PLATFORM_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
KX_PLATFORM_API HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
KX_PLATFORM_API BOOL DestroyWindow(HWND hwnd);
KX_PLATFORM_API BOOL IsWindow(HWND hwnd);
KX_PLATFORM_API HWND GetParent(HWND hwnd);
KX_PLATFORM_API HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
KX_PLATFORM_API HWND FindWindowA(LPCSTR className, LPCSTR windowName);
KX_PLATFORM_API HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
KX_PLATFORM_API HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
KX_PLATFORM_API int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
KX_PLATFORM_API int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount);
KX_PLATFORM_API int GetWindowTextLengthW(HWND hwnd);
KX_PLATFORM_API BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
KX_PLATFORM_API BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
KX_PLATFORM_API int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount);
KX_PLATFORM_API LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
KX_PLATFORM_API LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
KX_PLATFORM_API LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
KX_PLATFORM_API LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// The 32-bit LONG versions cannot carry a pointer-valued index such as GWLP_WNDPROC or
// GWLP_USERDATA; use GetWindowLongPtrW for those.
KX_PLATFORM_API LONG GetWindowLongW(HWND hwnd, int index);
KX_PLATFORM_API LONG SetWindowLongW(HWND hwnd, int index, LONG value);
KX_PLATFORM_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);
KX_PLATFORM_API BOOL GetClientRect(HWND hwnd, LPRECT rect);
KX_PLATFORM_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
KX_PLATFORM_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
KX_PLATFORM_API BOOL EnableWindow(HWND hwnd, BOOL enable);
KX_PLATFORM_API BOOL IsWindowEnabled(HWND hwnd);
KX_PLATFORM_API BOOL ShowWindow(HWND hwnd, int cmdShow);
KX_PLATFORM_API BOOL IsWindowVisible(HWND hwnd);
KX_PLATFORM_API BOOL IsIconic(HWND hwnd);
// Returns the id of the window's thread, the thread whose queue PostMessage fills; the process id
// goes through the pointer.
KX_PLATFORM_API DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

// Window procedures and messages
KX_PLATFORM_API LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
KX_PLATFORM_API BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT; a loop written as while (GetMessageW(&msg, 0, 0, 0)) ends when GetMessageW takes
// it and returns FALSE.
KX_PLATFORM_API void PostQuitMessage(int exitCode);
KX_PLATFORM_API BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
KX_PLATFORM_API BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Returns at once, with FALSE when nothing matches, where GetMessageW waits for a message.
KX_PLATFORM_API BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
KX_PLATFORM_API BOOL TranslateMessage(const MSG* msg);
KX_PLATFORM_API LRESULT DispatchMessageW(const MSG* msg);
KX_PLATFORM_API LRESULT DispatchMessageA(const MSG* msg);
// The same name gives the same number on every call, so separate parts of a program can agree on a
// message without sharing a constant.
KX_PLATFORM_API UINT RegisterWindowMessageW(LPCWSTR name);
KX_PLATFORM_API UINT RegisterWindowMessageA(LPCSTR name);

// Popup menus. Without TPM_RETURNCMD the chosen item is posted to the owner
// as WM_COMMAND with the item id in the low word of wParam.
KX_PLATFORM_API HMENU CreatePopupMenu();
KX_PLATFORM_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
KX_PLATFORM_API BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR text);
KX_PLATFORM_API BOOL DestroyMenu(HMENU menu);
KX_PLATFORM_API BOOL IsMenu(HMENU menu);
KX_PLATFORM_API int GetMenuItemCount(HMENU menu);
// With TPM_RETURNCMD the chosen item's id is returned instead of posted, and 0 means nothing was
// chosen.
KX_PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// Message boxes (real Qt boxes, or answered by the scripted responder).
KX_PLATFORM_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
KX_PLATFORM_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Keyboard, cursor, screen
KX_PLATFORM_API SHORT GetKeyState(int virtualKey);
KX_PLATFORM_API SHORT GetAsyncKeyState(int virtualKey);
KX_PLATFORM_API BOOL GetCursorPos(LPPOINT point);
KX_PLATFORM_API BOOL SetCursorPos(int x, int y);
// With SPI_GETWORKAREA, pvParam points to a RECT that receives the work area.
KX_PLATFORM_API BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);
KX_PLATFORM_API BOOL SystemParametersInfoA(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);
}
