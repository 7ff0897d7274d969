#include "KxQuickSizeText.h"

#include <charconv>

std::string KxFormatG(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

static std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring KxQuickSizeCaption(double width, double height) {
  return Widen(KxFormatG(width) + "x" + KxFormatG(height));
}

std::wstring KxQuickSizeCommandId(int number) { return L"Size" + std::to_wstring(number); }

int KxQuickSizeNumber(const std::wstring& commandId, int count) {
  for (int n = 1; n <= count; ++n) {
    if (commandId == KxQuickSizeCommandId(n)) return n;
  }
  return 0;
}
