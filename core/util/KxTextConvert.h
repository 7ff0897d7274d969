#pragma once
// Code-page conversions of narrow and wide text through the system's
// conversions. Every result is a new, zero-terminated buffer that the caller
// frees with delete[]; a null input gives a null result.
//
// Code pages are Windows identifiers: 0 is the system's ANSI code page (UTF-8
// on this platform), 65001 UTF-8, 936 GBK. Characters a code page cannot hold
// become '?'; invalid input sequences decode to U+FFFD; an unknown code page
// gives an empty text. Utf8ToAnsi is the docker's too (KxUtf8ToAnsi.h).
#include <KxUtf8ToAnsi.h>
#include <string>
#include <windows.h>

wchar_t* MultiByteToWide(const char* text, unsigned int codePage);
char* WideToMultiByte(const wchar_t* text, unsigned int codePage);
char* AnsiToUtf8(const char* text);

// The same for the host's wide texts and the narrow paths and names of the
// ANSI code page, as whole strings (empty when a conversion fails).
std::string KxNarrowText(const std::wstring& text);
std::wstring KxWideText(const std::string& text);

// A narrow path of the ANSI code page as the host's wide text. False when it
// does not convert without loss (bytes that are no text of the code page):
// such a name is refused, never saved under a substitute; `wide` then holds
// it with U+FFFD in their place, to show.
bool KxWidePath(const std::string& path, std::wstring* wide);
