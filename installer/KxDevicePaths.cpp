/*
 * Turns a kernel device path into drive-letter form: each logical drive's device name is queried,
 * and the first one that prefixes the path is swapped for its letter.
 */
#include "KxDevicePaths.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Copies at most size - 1 bytes and always terminates: with size 6, "C:\Data" becomes "C:\Da".
void CopyOut(const std::string& text, char* out, std::size_t size) {
  if (size == 0) return;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

}  // namespace

bool DevicePathToDosPath(const char* devicePath, char* dosPath, std::size_t size) {
  if (!devicePath || !dosPath || size == 0) return false;
  char roots[500] = "";
  const DWORD length = GetLogicalDriveStringsA(sizeof roots - 1, roots);
  // Zero is failure; a length at or above the buffer's room means the roots did not fit, so the
  // path goes out unchanged.
  if (length == 0 || length >= sizeof roots - 1) {
    CopyOut(devicePath, dosPath, size);
    return false;
  }
  const std::string path = devicePath;
  for (const char* root = roots; *root; root += std::strlen(root) + 1) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
    if (letter == 'A' || letter == 'B' || std::strlen(root) < 2) continue;
    const std::string drive(root, 2);
    char device[100] = "";
    if (QueryDosDeviceA(drive.c_str(), device, sizeof device) == 0) continue;
    const std::size_t n = std::strlen(device);
    if (n == 0 || path.size() < n || strncasecmp(path.c_str(), device, n) != 0) continue;
    if (path.size() > n && path[n] != '\\') continue;  // "Volume1" is no prefix of "Volume10\..."
    const std::string dos = drive + path.substr(n);
    // A match too long for dosPath ends the search, and the raw path follows.
    if (dos.size() + 1 > size) break;
    CopyOut(dos, dosPath, size);
    return true;
  }
  CopyOut(devicePath, dosPath, size);
  return false;
}
