#pragma once
// Code-page conversions of narrow and wide text. Every result is a new,
// zero-terminated buffer that the caller frees with delete[]; a null input
// gives a null result.
//
// Code pages are Windows identifiers: 0 is the system's ANSI code page (UTF-8
// on this platform), 65001 UTF-8, 936 GBK; others map to iconv's "CP<n>".
// Characters a code page cannot hold become '?'; invalid input sequences
// decode to U+FFFD.

#ifndef CP_ACP
#define CP_ACP 0
#endif
#ifndef CP_UTF8
#define CP_UTF8 65001
#endif

wchar_t* MultiByteToWide(const char* text, unsigned int codePage);
char* WideToMultiByte(const wchar_t* text, unsigned int codePage);
char* AnsiToUtf8(const char* text);
char* Utf8ToAnsi(const char* text);
