/*
 * Builds the quick-size texts. KxQuickSizeNumber compares the identifier against each "Size<n>"
 * for n from 1 to count, so "Size3" with count 5 gives 3 and "Size7" gives 0.
 */
#include "KxQuickSizeText.h"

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
