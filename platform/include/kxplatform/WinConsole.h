#pragma once
// The developer console. Nothing is drawn: allocation, title, text colour and
// the console window (a stand-in window: position, topmost, style, minimized)
// are recorded for tests (kxplatform/ConsoleRecord.h). Standard output and
// standard error stay the process's own.
#include "WinBase.h"
#include "WinUser.h"

#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

#define FOREGROUND_BLUE 0x0001
#define FOREGROUND_GREEN 0x0002
#define FOREGROUND_RED 0x0004
#define FOREGROUND_INTENSITY 0x0008
#define BACKGROUND_BLUE 0x0010
#define BACKGROUND_GREEN 0x0020
#define BACKGROUND_RED 0x0040
#define BACKGROUND_INTENSITY 0x0080

extern "C" {
KX_PLATFORM_API BOOL AllocConsole();
KX_PLATFORM_API BOOL FreeConsole();
KX_PLATFORM_API HWND GetConsoleWindow();
KX_PLATFORM_API BOOL SetConsoleTitleW(LPCWSTR title);
KX_PLATFORM_API BOOL SetConsoleTitleA(LPCSTR title);
KX_PLATFORM_API HANDLE GetStdHandle(DWORD stdHandle);
// Fails (no effect) while the process has no console.
KX_PLATFORM_API BOOL SetConsoleTextAttribute(HANDLE console, WORD attributes);
}
