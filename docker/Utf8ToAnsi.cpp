/*
 * Converts in two steps, and each step runs twice: once to size the buffer, once to fill it.
 */
#include "Utf8ToAnsi.h"

#include <windows.h>

#include <cstring>

namespace KxC::Quillmark::Communication {

char* Utf8ToAnsi(const char* text) {
  if (!text) return nullptr;
  // Lengths count the terminator, so "AB" gives 3 wide characters, and the buffer gets one spare,
  // zeroed slot.
  int wideLength = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  auto* wide = new wchar_t[wideLength + 1];
  std::memset(wide, 0, sizeof(wchar_t) * (wideLength + 1));
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, wideLength);
  int ansiLength = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  auto* ansi = new char[ansiLength + 1];
  std::memset(ansi, 0, ansiLength + 1);
  WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, ansiLength, nullptr, nullptr);
  delete[] wide;
  return ansi;
}

}  // namespace KxC::Quillmark::Communication
