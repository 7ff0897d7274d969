// Version resources from "<file>.versioninfo" sidecars.
//
// The block handed out is self-contained: a header, then entries of
// (lower-case query path, value bytes, value length), so VerQueryValueW can
// point into it as Windows does into the resource.
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Text.h"
#include "kxplatform/Paths.h"
#include "kxplatform/WinError.h"
#include "kxplatform/WinVer.h"

namespace {

using kx::detail::Lower;
using kx::detail::Widen;

// Written as the first uint32 of every block. VerQueryValueW refuses any block whose first word
// differs.
constexpr uint32_t kMagic = 0x4958564B;  // "KXVI"

// Strips spaces, tabs and carriage returns, so lines with CRLF endings parse like LF ones. A line
// that is all blanks gives an empty string.
std::wstring Trim(const std::wstring& s) {
  const size_t b = s.find_first_not_of(L" \t\r"), e = s.find_last_not_of(L" \t\r");
  return b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
}

// Pads with zeros after each part up to a multiple of 8, so every part starts 8-aligned; a 10-byte
// key grows to 16. VerQueryValueW depends on this when it rounds sizes up to skip parts.
void Append(std::vector<uint8_t>& block, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  block.insert(block.end(), bytes, bytes + size);
  while (block.size() % 8) block.push_back(0);
}

// Entry: uint32 key bytes, value bytes, reported length and padding, the key
// (wide, terminated), the value; each part 8-aligned.
void AddEntry(std::vector<uint8_t>& block, const std::wstring& key, const void* value, uint32_t valueBytes,
              uint32_t length) {
  // Keys are stored lower-cased, and VerQueryValueW lowers its query too, so lookups ignore case.
  const std::wstring k = Lower(key);
  // The key size counts the terminator: a 5-character key with a 4-byte wchar_t gives (5+1)*4 = 24
  // bytes. The fourth word is always 0.
  const uint32_t header[4] = {static_cast<uint32_t>((k.size() + 1) * sizeof(wchar_t)), valueBytes, length, 0};
  Append(block, header, sizeof header);
  Append(block, k.c_str(), header[0]);
  Append(block, value, valueBytes);
}

// Accepts 1 to 4 hex digits in either case; "04b0" gives 0x04B0. Empty text, more than 4
// characters or any non-hex character gives nullopt.
std::optional<WORD> Hex16(const std::wstring& text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  WORD value = 0;
  for (wchar_t c : text) {
    int d = c >= L'0' && c <= L'9'   ? c - L'0'
            : c >= L'a' && c <= L'f' ? c - L'a' + 10
            : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                     : -1;
    if (d < 0) return std::nullopt;
    value = static_cast<WORD>(value * 16 + d);
  }
  return value;
}

// Returns nullopt for a null or empty name or an unopenable sidecar. Otherwise the block starts
// with the magic word and a size word, and the size word is filled in only after every entry has
// been appended.
std::optional<std::vector<uint8_t>> BuildBlock(LPCWSTR fileName) {
  if (!fileName || !*fileName) return std::nullopt;
  std::filesystem::path sidecar = kx::NativePath(std::wstring_view(fileName));
  sidecar += ".versioninfo";
  std::ifstream in(sidecar, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> block;
  const uint32_t header[2] = {kMagic, 0};
  Append(block, header, sizeof header);
  std::vector<WORD> translations;
  std::wstring section;
  std::string line;
  while (std::getline(in, line)) {
    std::wstring w = Trim(Widen(line));
    // Blank lines and lines starting with ';' or '#' are skipped.
    if (w.empty() || w[0] == L';' || w[0] == L'#') continue;
    // A bracketed line switches the current section. Key lines seen before any section are dropped
    // by the check below.
    if (w.front() == L'[' && w.back() == L']') {
      section = Trim(w.substr(1, w.size() - 2));
      continue;
    }
    const size_t eq = w.find(L'=');
    if (eq == std::wstring::npos || section.empty()) continue;
    const std::wstring name = Trim(w.substr(0, eq)), value = Trim(w.substr(eq + 1));
    // In a "translation" section (any case), only the key "pairs" is read, as comma-separated
    // LANG:CODEPAGE hex pairs. A malformed pair is dropped without notice: "0409:04b0, zz:1"
    // yields only the two WORDs 0x0409 and 0x04B0.
    if (Lower(section) == L"translation") {
      if (Lower(name) != L"pairs") continue;
      size_t pos = 0;
      // The loop test lets the empty piece after a trailing comma be examined. The break on a
      // missing comma is what ends the loop.
      while (pos <= value.size()) {
        size_t comma = value.find(L',', pos);
        std::wstring pair = Trim(value.substr(pos, comma == std::wstring::npos ? std::wstring::npos : comma - pos));
        const size_t colon = pair.find(L':');
        if (colon != std::wstring::npos) {
          auto language = Hex16(Trim(pair.substr(0, colon))), codePage = Hex16(Trim(pair.substr(colon + 1)));
          if (language && codePage) {
            translations.push_back(*language);
            translations.push_back(*codePage);
          }
        }
        if (comma == std::wstring::npos) break;
        pos = comma + 1;
      }
    } else {
      // Every other section becomes the entry \StringFileInfo\SECTION\NAME. The value bytes
      // include the wide terminator, while the reported length counts characters plus the
      // terminator: "1.0" gives length 4.
      AddEntry(block, L"\\StringFileInfo\\" + section + L"\\" + name, value.c_str(),
               static_cast<uint32_t>((value.size() + 1) * sizeof(wchar_t)), static_cast<uint32_t>(value.size() + 1));
    }
  }
  // Pairs from all "pairs" lines are gathered into a single entry at the end; both its byte count
  // and its reported length are in bytes.
  if (!translations.empty())
    AddEntry(block, L"\\VarFileInfo\\Translation", translations.data(),
             static_cast<uint32_t>(translations.size() * sizeof(WORD)),
             static_cast<uint32_t>(translations.size() * sizeof(WORD)));
  // The size is only known now. VerQueryValueW stops walking at this offset.
  reinterpret_cast<uint32_t*>(block.data())[1] = static_cast<uint32_t>(block.size());
  return block;
}

}  // namespace

extern "C" {

// Builds the whole block only to measure it. The handle is always set to 0.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) {
  if (handle) *handle = 0;
  std::optional<std::vector<uint8_t>> block = BuildBlock(fileName);
  if (!block) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(block->size());
}

// Rebuilds the block from the sidecar, so it reflects the file as it is now. A readable sidecar
// with null data fails with ERROR_INVALID_PARAMETER, and a buffer smaller than the block fails
// with ERROR_INSUFFICIENT_BUFFER.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD size, LPVOID data) {
  std::optional<std::vector<uint8_t>> block = BuildBlock(fileName);
  if (!block || !data) {
    SetLastError(block ? ERROR_INVALID_PARAMETER : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (size < block->size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block->data(), block->size());
  return TRUE;
}

// Walks the entries in order from offset 8 up to the recorded size, skipping a 16-byte header, the
// key rounded up to 8 bytes and the value rounded up to 8 bytes. On a match, *buffer points into
// the caller's block and *length gets the reported length, not the byte count.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length) {
  if (!block || !subBlock || !buffer) return FALSE;
  const auto* bytes = static_cast<const uint8_t*>(block);
  uint32_t header[2];
  std::memcpy(header, bytes, sizeof header);
  if (header[0] != kMagic) return FALSE;
  const std::wstring wanted = Lower(subBlock);
  size_t pos = 8;
  while (pos + 16 <= header[1]) {
    uint32_t entry[4];
    std::memcpy(entry, bytes + pos, sizeof entry);
    const size_t keyAt = pos + 16;
    // Rounds the key size up to 8: a key of 24 bytes puts the value 24 bytes after the key, and a
    // key of 20 bytes puts it 24 bytes after.
    const size_t valueAt = keyAt + ((entry[0] + 7) & ~7u);
    // Compares the stored terminated key with the lowered query as whole strings.
    if (reinterpret_cast<const wchar_t*>(bytes + keyAt) == wanted) {
      *buffer = const_cast<uint8_t*>(bytes + valueAt);
      if (length) *length = entry[2];
      return TRUE;
    }
    pos = valueAt + ((entry[1] + 7) & ~7u);
  }
  return FALSE;
}

}  // extern "C"
