#pragma once
// The actions' debug log lines, through the logger they were handed (none:
// not logged). Texts are always logged as they are, never read as a format.
class IKxLogger;

// A narrow fixed text.
void KxActionLogDebug(IKxLogger* logger, const char* text);
// A wide text, converted to the ANSI code page first.
void KxActionLogDebug(IKxLogger* logger, const wchar_t* text);

#include <cstddef>
#include <string>

// The text cut to fit a buffer of bufferSize characters with its terminator,
// never inside a character (a UTF-16 pair stays whole).
std::wstring KxFitText(const std::wstring& text, size_t bufferSize);
