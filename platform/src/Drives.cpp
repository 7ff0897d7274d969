// Drive roots and their device names from the table KX_DRIVES.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Text.h"
#include "kxplatform/WinProcess.h"

namespace {

// One table row: the text before the first tab is the root, and everything after that tab is the
// device.
struct Drive {
  std::string root;    // "C:\"
  std::string device;  // "\Device\HarddiskVolume2", or "!fail"
};

// An unset or empty KX_DRIVES gives no rows and success, and so does a file that cannot be opened.
// A line that is exactly "!fail" fails the whole read. Lines with no tab, or starting with one,
// are skipped.
bool ReadDrives(std::vector<Drive>* drives) {
  const char* path = std::getenv("KX_DRIVES");
  if (!path || !*path) return true;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing CR lets tables with CRLF line ends split and compare like LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "!fail") return false;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    drives->push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return true;
}

// The first two characters, upper-cased, so "c:\" and "C:" both give "C:".
std::string DriveName(const std::string& text) {
  std::string name = text.substr(0, 2);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

extern "C" {

DWORD GetLogicalDriveStringsA(DWORD bufferLength, LPSTR buffer) {
  std::vector<Drive> drives;
  if (!ReadDrives(&drives)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  std::string list;
  for (const Drive& d : drives) list += d.root + '\0';
  // The list is each root followed by a NUL, plus one final NUL. For example, "C:\" and "D:\" make
  // 8 characters and need a bufferLength of 9. A smaller or null buffer gets 9 back with nothing
  // written, and success returns 8.
  if (list.size() + 1 > bufferLength || !buffer) return static_cast<DWORD>(list.size() + 1);
  list.copy(buffer, list.size());
  buffer[list.size()] = 0;
  return static_cast<DWORD>(list.size());
}

DWORD QueryDosDeviceA(LPCSTR deviceName, LPSTR targetPath, DWORD maxCharacters) {
  std::vector<Drive> drives;
  if (!deviceName || !targetPath || !ReadDrives(&drives)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const Drive& d : drives) {
    // Only a two-character name such as "c:" matches, whatever its case; "C:\" skips every row.
    if (DriveName(d.root) != DriveName(deviceName) || std::string(deviceName).size() != 2) continue;
    // A "!fail" device for the asked drive ends the search and reports ERROR_FILE_NOT_FOUND.
    if (d.device == "!fail") break;
    // The device, its terminator and the terminator of the list.
    if (d.device.size() + 2 > maxCharacters) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    d.device.copy(targetPath, d.device.size());
    targetPath[d.device.size()] = 0;
    targetPath[d.device.size() + 1] = 0;
    return static_cast<DWORD>(d.device.size() + 2);
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

}  // extern "C"
