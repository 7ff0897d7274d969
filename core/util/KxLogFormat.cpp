/*
 * Formats in two passes: it measures with vsnprintf on a copy of the argument list, then writes
 * into a buffer one longer for the terminator.
 */
#include "KxLogFormat.h"

#include <cstdio>
#include <vector>

std::string KxFormatV(const char* format, va_list args) {
  if (!format) return std::string();
  va_list measure;
  // The measuring pass uses up its list; without the copy, the writing pass would read spent
  // arguments.
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  // A format error (a negative count) or an empty result both give an empty string.
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string KxFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = KxFormatV(format, args);
  va_end(args);
  return text;
}
