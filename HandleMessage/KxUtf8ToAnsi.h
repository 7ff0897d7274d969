#pragma once
// UTF-8 text to the system's ANSI code page (UTF-8 on this platform), through
// UTF-16, as the docker and the core both convert it. A null input gives a
// null result; otherwise a new, zero-terminated buffer the caller
// frees with delete[]. Invalid input sequences decode to U+FFFD; characters
// the code page cannot hold become '?'.
#include <windows.h>

#include <memory>

inline char* Utf8ToAnsi(const char* text) {
  if (!text) return nullptr;
  // Each length excludes the terminator; each buffer is one longer.
  const int wideLength = *text ? MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0) : 0;
  std::unique_ptr<wchar_t[]> wide(new wchar_t[wideLength > 0 ? wideLength + 1 : 1]);
  const int wideWritten = wideLength > 0 ? MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.get(), wideLength) : 0;
  wide[wideWritten > 0 ? wideWritten - 1 : 0] = L'\0';
  const int length = *wide.get() ? WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, nullptr, 0, nullptr, nullptr) : 0;
  char* result = new char[length > 0 ? length + 1 : 1];
  const int written = length > 0 ? WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, result, length, nullptr, nullptr) : 0;
  result[written > 0 ? written - 1 : 0] = '\0';
  return result;
}
