/*
 * Converts between UTF-8 and wide strings through QString, lower-cases wide text one character at
 * a time, compares without regard to case, and copies strings into caller buffers with truncation
 * and a terminator.
 */
#include "Text.h"

#include <QString>

#include <algorithm>
#include <cwctype>

namespace kx::detail {

// A null pointer gives an empty string instead of being dereferenced.
std::wstring Widen(const char* utf8) { return utf8 ? QString::fromUtf8(utf8).toStdWString() : std::wstring(); }

std::wstring Widen(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())).toStdWString();
}

std::string Narrow(const std::wstring& wide) { return QString::fromStdWString(wide).toUtf8().toStdString(); }

std::wstring Lower(const std::wstring& text) {
  std::wstring out = text;
  // Lowers each wchar_t on its own with towlower, so the result depends on the current C locale.
  std::transform(out.begin(), out.end(), out.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return out;
}

bool EqualsIgnoreCase(const std::wstring& a, const std::wstring& b) {
  // The size test comes first, so strings of different lengths are never lowered.
  return a.size() == b.size() && Lower(a) == Lower(b);
}

namespace {
template <class Char>
int CopyOutImpl(const std::basic_string<Char>& text, Char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Leaves room for the terminator. Text "hello" with size 4 copies "hel", writes 0 at index 3 and
  // returns 3. A null buffer or a size of 0 or less writes nothing and returns 0.
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}
}  // namespace

int CopyOut(const std::wstring& text, wchar_t* buffer, int size) { return CopyOutImpl(text, buffer, size); }
int CopyOut(const std::string& text, char* buffer, int size) { return CopyOutImpl(text, buffer, size); }

}  // namespace kx::detail
