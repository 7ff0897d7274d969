/*
 * Converts text through UTF-16: narrow to wide, wide to narrow, and narrow to narrow by way of a
 * wide buffer that is freed at once. Each raw result is a new[] buffer; the std::string helpers
 * copy it and free it.
 */
#include "KxTextConvert.h"

#include <cstring>
#include <memory>

wchar_t* MultiByteToWide(const char* text, unsigned int codePage) {
  if (!text) return nullptr;
  // The length excludes the terminator; the buffer is one longer.
  const int length = *text ? MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0) : 0;
  wchar_t* result = new wchar_t[length > 0 ? length + 1 : 1];
  const int written = length > 0 ? MultiByteToWideChar(codePage, 0, text, -1, result, length) : 0;
  // written - 1 is the terminator's slot; an empty input, or a failed conversion (0), leaves only
  // a terminator at index 0.
  result[written > 0 ? written - 1 : 0] = L'\0';
  return result;
}

char* WideToMultiByte(const wchar_t* text, unsigned int codePage) {
  if (!text) return nullptr;
  const int length = *text ? WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
  char* result = new char[length > 0 ? length + 1 : 1];
  const int written = length > 0 ? WideCharToMultiByte(codePage, 0, text, -1, result, length, nullptr, nullptr) : 0;
  result[written > 0 ? written - 1 : 0] = '\0';
  return result;
}

namespace {

char* Recode(const char* text, unsigned int from, unsigned int to) {
  if (!text) return nullptr;
  // The unique_ptr frees the wide text after the second conversion.
  std::unique_ptr<wchar_t[]> wide(MultiByteToWide(text, from));
  return WideToMultiByte(wide.get(), to);
}

}  // namespace

char* AnsiToUtf8(const char* text) { return Recode(text, CP_ACP, CP_UTF8); }

std::string KxNarrowText(const std::wstring& text) {
  // Code page 0 is CP_ACP; c_str() is never null, so the result is never null either.
  std::unique_ptr<char[]> narrow(WideToMultiByte(text.c_str(), 0));
  return narrow ? std::string(narrow.get()) : std::string();
}

std::wstring KxWideText(const std::string& text) {
  std::unique_ptr<wchar_t[]> wide(MultiByteToWide(text.c_str(), 0));
  return wide ? std::wstring(wide.get()) : std::wstring();
}

bool KxWidePath(const std::string& path, std::wstring* wide) {
  *wide = KxWideText(path);
  if (path.empty()) return true;
  // The strict conversion fails on bytes the lenient one replaces.
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0) > 0;
}
