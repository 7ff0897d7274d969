/*
 * Compares, parses and formats GUIDs. ParseGuid reads the 36-character dashed form, with or
 * without braces, into 16 bytes, packs the first eight big-endian into Data1 to Data3 and copies
 * the rest into Data4. GuidToString writes the braced uppercase form, and GuidToWString widens
 * that text character by character.
 */
#include "kxplatform/ComBase.h"

#include <cctype>
#include <cstdio>
#include <cstring>

const GUID GUID_NULL{};

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace kx {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::optional<GUID> ParseGuid(const std::string& input) {
  std::string text = input;
  // Braces are stripped only when both are present and the whole text is 38 characters; any other
  // length fails the next check.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  uint8_t bytes[16];
  int n = 0;
  for (size_t i = 0; i < text.size();) {
    // Dashes must sit at 8, 13, 18 and 23; the hex groups between them have even lengths, so a
    // digit pair never straddles a dash and 32 digits fill the 16 bytes exactly.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
    i += 2;
  }
  GUID g;
  // "12345678-…" yields Data1 0x12345678, the first byte taken as the most significant.
  g.Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
  g.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(g.Data4, bytes + 8, 8);
  return g;
}

std::string GuidToString(const GUID& g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buf;
}

std::wstring GuidToWString(const GUID& g) {
  std::string s = GuidToString(g);
  // A plain widening is enough, since the formatted text holds only ASCII.
  return std::wstring(s.begin(), s.end());
}

}  // namespace kx
