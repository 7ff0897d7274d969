#pragma once
// The page-range text of PDF publishing: items separated by ",", each "n" or
// "a-b"; blanks are ignored and an empty text means every page.
#include <optional>
#include <string>
#include <vector>

namespace kxhost {

// The chosen pages in document order, each once; nullopt when an item is
// malformed or names a page outside 1..pageCount.
std::optional<std::vector<int>> ParsePageRange(const std::wstring& text, int pageCount);

}  // namespace kxhost
