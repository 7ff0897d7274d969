#pragma once
// The actions' debug log lines, through the context's log front end. Texts
// are always logged as they are, never read as a format.

// A narrow fixed text.
void KxActionLogDebug(const char* text);
// A wide text, converted to the ANSI code page first.
void KxActionLogDebug(const wchar_t* text);

#include <cstddef>
#include <string>

// The text cut to fit a buffer of bufferSize characters with its terminator,
// never inside a character (a UTF-16 pair stays whole).
std::wstring KxFitText(const std::wstring& text, size_t bufferSize);
