#pragma once
// Splits a text at every occurrence of one separator byte: 'a,,b,' gives
// 'a', '' and 'b'; ',a' gives '' and 'a'; an empty text gives nothing.
#include "KxIText.h"

#include <vector>

void SplitText(const char* text, char separator, std::vector<KxI::KxIText>& list);
