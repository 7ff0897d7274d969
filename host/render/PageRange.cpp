/*
 * Parses comma-separated page-range text into an ascending, duplicate-free list of pages. Each
 * item is split at its first dash into two numbers, or read as one number. The pages between them
 * are gathered in a std::set, which sorts them and drops repeats. One bad item rejects the whole
 * text.
 */
#include "PageRange.h"

#include <cwctype>
#include <set>

namespace kxhost {
namespace {

bool IsBlank(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

std::wstring Trim(const std::wstring& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A page number of digits only (blanks around it allowed, not inside it);
// bounded so that long texts cannot overflow.
std::optional<int> ParsePageNumber(const std::wstring& text) {
  const std::wstring digits = Trim(text);
  // Nine digits at most keep the value below 1e9, within int.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<int>(c - L'0');
  }
  return value;
}

}  // namespace

std::optional<std::vector<int>> ParsePageRange(const std::wstring& text, int pageCount) {
  std::set<int> chosen;
  if (Trim(text).empty()) {
    for (int p = 1; p <= pageCount; ++p) chosen.insert(p);
    return std::vector<int>(chosen.begin(), chosen.end());
  }

  size_t start = 0;
  // Using `<=` makes a trailing comma yield an empty last item, which fails, so "1,3-4," gives
  // nullopt.
  while (start <= text.size()) {
    size_t comma = text.find(L',', start);
    if (comma == std::wstring::npos) comma = text.size();
    const std::wstring item = text.substr(start, comma - start);
    const size_t dash = item.find(L'-');
    std::optional<int> first, last;
    if (dash == std::wstring::npos) {
      first = last = ParsePageNumber(item);
    } else {
      first = ParsePageNumber(item.substr(0, dash));
      last = ParsePageNumber(item.substr(dash + 1));
    }
    // Reversed ranges such as "3-1", page 0 and open ends such as "2-" all reject the text.
    if (!first || !last || *first > *last || *first < 1 || *last > pageCount) return std::nullopt;
    for (int p = *first; p <= *last; ++p) chosen.insert(p);
    start = comma + 1;
  }
  return std::vector<int>(chosen.begin(), chosen.end());
}

}  // namespace kxhost
