/*
 * Byte-wise helpers: a compare that folds only A–Z, and path splitting at the last slash or
 * backslash.
 */
#include "KxTextCompare.h"

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string::size_type LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  // Folding maps one byte to one byte, so texts of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::string::size_type i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// For "dir/sub\file.txt" the cut is at index 7: BaseNameOf gives "file.txt" and FolderOf gives
// "dir/sub\".
std::string BaseNameOf(const std::string& path) {
  const auto cut = LastSeparator(path);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& path) {
  const auto cut = LastSeparator(path);
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}
