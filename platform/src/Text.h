#pragma once
// UTF-8 <-> wide conversions for the narrow ("A") entry points, whose ANSI
// code page is UTF-8 here, and copying into caller buffers.
#include <cstddef>
#include <string>

namespace kx::detail {

std::wstring Widen(const char* utf8);
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);
std::wstring Lower(const std::wstring& text);
bool EqualsIgnoreCase(const std::wstring& a, const std::wstring& b);

// Copies text into buffer (size in characters, terminator included),
// truncating; returns the number of characters copied without terminator.
int CopyOut(const std::wstring& text, wchar_t* buffer, int size);
int CopyOut(const std::string& text, char* buffer, int size);

}  // namespace kx::detail
