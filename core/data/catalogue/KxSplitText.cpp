#include "KxSplitText.h"

#include <string>

void SplitText(const char* text, char separator, std::vector<KxI::KxIText>& list) {
  if (!text) return;
  const char* start = text;
  for (const char* p = text; *p; ++p) {
    if (*p == separator) {
      list.emplace_back(std::string(start, p).c_str());
      start = p + 1;
    }
  }
  if (*start) list.emplace_back(start);
}
