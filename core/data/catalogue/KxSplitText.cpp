/*
 * Splits text at a separator into KxIText pieces: each separator ends a piece, and only a
 * non-empty tail is added, so "a," gives just 'a'.
 */
#include "KxSplitText.h"

#include <string>

void SplitText(const char* text, char separator, std::vector<KxI::KxIText>& list, size_t maxPieces) {
  if (!text) return;
  size_t added = 0;
  const char* start = text;
  for (const char* p = text; *p && added < maxPieces; ++p) {
    if (*p == separator) {
      list.emplace_back(std::string(start, p).c_str());
      ++added;
      start = p + 1;
    }
  }
  if (*start && added < maxPieces) list.emplace_back(start);
}
