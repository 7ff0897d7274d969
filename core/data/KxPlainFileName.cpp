/*
 * Decides whether a name from outside may stand as a single file name: it rejects empty and dot
 * names, path separators, colons and control bytes.
 */
#include "KxPlainFileName.h"

#include <algorithm>

bool KxIsPlainFileName(const std::string& name) {
  auto isControl = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  };
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         std::none_of(name.begin(), name.end(), isControl);
}
