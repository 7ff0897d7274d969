#pragma once
// Byte-wise text helpers for names and paths kept in the local files.
#include <string>

// Equal byte for byte, except that ASCII letters match in either case
// (bytes of other characters are never folded).
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b);

// The text after the last '/' or '\'; the whole text when it has neither.
std::string BaseNameOf(const std::string& path);

// The text up to and including the last '/' or '\'; empty when it has
// neither. Callers pass UTF-8, where neither byte occurs inside a character.
std::string FolderOf(const std::string& path);
