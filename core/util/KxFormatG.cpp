/*
 * std::to_chars ignores the locale; general form with six significant digits.
 */
#include "KxFormatG.h"

#include <charconv>

std::string KxFormatG(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}
