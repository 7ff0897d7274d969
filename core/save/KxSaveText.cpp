/*
 * Converts narrow code-page paths to the wide form the host takes, and extracts a path's file
 * name.
 */
#include "KxSaveText.h"

#include <kxplatform/ComBase.h>

std::string KxWhyNoHostPath(const std::string& path, std::wstring* wide) {
  // An empty result means the conversion succeeded and wide holds the converted path.
  if (KxWidePath(path, wide)) return std::string();
  return "its name does not convert to the system's code page";
}

std::wstring KxHostPath(const std::string& path) {
  std::wstring wide;
  const std::string why = KxWhyNoHostPath(path, &wide);
  // HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION)
  if (!why.empty()) throw kx::HostError(static_cast<HRESULT>(0x80070459L), GUID_NULL, wide + L": " + KxWideText(why));
  return wide;
}

std::string KxFileNameOf(const std::string& path) {
  // Both separators count: "C:\\a/b.pdf" gives "b.pdf". A path without a separator is returned
  // whole, and a trailing separator gives an empty name.
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
