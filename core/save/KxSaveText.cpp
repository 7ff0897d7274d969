#include "KxSaveText.h"

#include <KxTextConvert.h>

#include <memory>

std::string KxNarrowText(const std::wstring& text) {
  std::unique_ptr<char[]> narrow(WideToMultiByte(text.c_str(), 0));
  return narrow ? std::string(narrow.get()) : std::string();
}

std::wstring KxWideText(const std::string& text) {
  std::unique_ptr<wchar_t[]> wide(MultiByteToWide(text.c_str(), 0));
  return wide ? std::wstring(wide.get()) : std::wstring();
}

std::string KxFileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
