#pragma once
// Splits a text at every occurrence of one separator byte: 'a,,b,' gives
// 'a', '' and 'b'; ',a' gives '' and 'a'; an empty text gives nothing.
#include "KxCatalogueJson.h"
#include "KxIText.h"

#include <cstddef>
#include <vector>

// Appends at most maxPieces texts; the rest of the text is not read.
void SplitText(const char* text, char separator, std::vector<KxI::KxIText>& list,
               size_t maxPieces = KxCatalogue::kMaxListEntries);
