// Special folders from the environment, and folder creation.
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "Text.h"
#include "kxplatform/Paths.h"
#include "shlobj.h"

namespace {

std::string Home() {
  const char* home = std::getenv("HOME");
  // Gives an empty string when HOME is unset.
  return home ? home : "";
}

std::string XdgOr(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  // An unset or empty variable falls back to HOME plus the suffix: HOME=/home/x gives
  // "/home/x/.config".
  return value && *value ? value : Home() + fallback;
}

// The folder for a CSIDL; nothing for an unknown CSIDL or a variable that is
// set but empty.
std::optional<std::string> BaseFolder(int csidl) {
  const char* variable = nullptr;
  std::string fallback;
  // CSIDL_FLAG_* bits are masked off, so CSIDL_APPDATA | CSIDL_FLAG_CREATE still selects the
  // app-data folder.
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_COMMON_APPDATA:
      variable = "KX_COMMON_APPDATA";
      fallback = XdgOr("XDG_DATA_HOME", "/.local/share");
      break;
    case CSIDL_APPDATA:
    // The roaming and local app-data folders resolve to one folder.
    case CSIDL_LOCAL_APPDATA:
      variable = "KX_USER_APPDATA";
      fallback = XdgOr("XDG_CONFIG_HOME", "/.config");
      break;
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
      variable = "KX_DESKTOP";
      fallback = Home() + "/Desktop";
      break;
    default: return std::nullopt;
  }
  // A set KX_ variable wins over the fallback; set but empty gives nothing, which FolderPath turns
  // into E_FAIL.
  if (const char* value = std::getenv(variable)) {
    if (!*value) return std::nullopt;
    return kx::PathToUtf8(kx::NativePath(std::string_view(value)));
  }
  return fallback;
}

HRESULT FolderPath(int csidl, DWORD, const std::string* subDir, std::string* out) {
  std::optional<std::string> base = BaseFolder(csidl);
  if (!base) return E_FAIL;
  std::filesystem::path path = kx::NativePath(std::string_view(*base));
  // Only the relative part of the subfolder is appended, so "/logs" adds "logs".
  if (subDir && !subDir->empty()) path /= kx::NativePath(std::string_view(*subDir)).relative_path();
  std::error_code ec;
  // With the create flag, every missing level is made, and the call fails unless a directory is
  // there afterwards.
  if (csidl & CSIDL_FLAG_CREATE) {
    std::filesystem::create_directories(path, ec);
    if (!std::filesystem::is_directory(path, ec)) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  } else if (subDir && !(csidl & CSIDL_FLAG_DONT_VERIFY) && !std::filesystem::is_directory(path, ec)) {
    return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  }
  *out = kx::PathToUtf8(path);
  while (out->size() > 1 && out->back() == '/') out->pop_back();
  // The path plus its terminator must fit in MAX_PATH characters.
  if (out->size() >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  return S_OK;
}

HRESULT FolderPathW(int csidl, DWORD flags, const std::string* subDir, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  // The buffer is emptied first, so any failure leaves an empty string; the buffer must hold
  // MAX_PATH characters.
  path[0] = 0;
  std::string out;
  HRESULT hr = FolderPath(csidl, flags, subDir, &out);
  if (SUCCEEDED(hr)) kx::detail::CopyOut(kx::detail::Widen(out), path, MAX_PATH);
  return hr;
}

HRESULT FolderPathA(int csidl, DWORD flags, const std::string* subDir, LPSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = 0;
  std::string out;
  HRESULT hr = FolderPath(csidl, flags, subDir, &out);
  if (SUCCEEDED(hr)) kx::detail::CopyOut(out, path, MAX_PATH);
  return hr;
}

// Returns Win32 error codes, not HRESULTs; a relative path is refused, an existing directory gives
// ERROR_ALREADY_EXISTS, and an existing non-directory gives ERROR_FILE_EXISTS.
int CreateFolder(const std::filesystem::path& path) {
  if (!path.is_absolute()) return ERROR_BAD_PATHNAME;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return ERROR_ALREADY_EXISTS;
  if (std::filesystem::exists(path, ec)) return ERROR_FILE_EXISTS;
  std::filesystem::create_directories(path, ec);
  // The directory check follows the error check, so a path that ends up as a file also fails.
  if (ec || !std::filesystem::is_directory(path, ec)) return ERROR_PATH_NOT_FOUND;
  return ERROR_SUCCESS;
}

}  // namespace

extern "C" {

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD flags, LPWSTR path) {
  return FolderPathW(csidl, flags, nullptr, path);
}

HRESULT SHGetFolderPathA(HWND, int csidl, HANDLE, DWORD flags, LPSTR path) {
  return FolderPathA(csidl, flags, nullptr, path);
}

HRESULT SHGetFolderPathAndSubDirW(HWND, int csidl, HANDLE, DWORD flags, LPCWSTR subDir, LPWSTR path) {
  // A null subfolder becomes an empty string; it is not appended, but it still makes FolderPath
  // check that the base folder exists.
  std::string sub = kx::detail::Narrow(subDir ? subDir : L"");
  return FolderPathW(csidl, flags, &sub, path);
}

HRESULT SHGetFolderPathAndSubDirA(HWND, int csidl, HANDLE, DWORD flags, LPCSTR subDir, LPSTR path) {
  std::string sub = subDir ? subDir : "";
  return FolderPathA(csidl, flags, &sub, path);
}

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create) {
  // The BOOL create argument becomes CSIDL_FLAG_CREATE, and the flags argument is passed as 0.
  return SUCCEEDED(FolderPathW(csidl | (create ? CSIDL_FLAG_CREATE : 0), 0, nullptr, path)) ? TRUE : FALSE;
}

BOOL SHGetSpecialFolderPathA(HWND, LPSTR path, int csidl, BOOL create) {
  return SUCCEEDED(FolderPathA(csidl | (create ? CSIDL_FLAG_CREATE : 0), 0, nullptr, path)) ? TRUE : FALSE;
}

int SHCreateDirectoryExW(HWND, LPCWSTR path, const SECURITY_ATTRIBUTES*) {
  // A null or empty path is rejected before conversion.
  if (!path || !*path) return ERROR_BAD_PATHNAME;
  return CreateFolder(kx::NativePath(std::wstring_view(path)));
}

int SHCreateDirectoryExA(HWND, LPCSTR path, const SECURITY_ATTRIBUTES*) {
  if (!path || !*path) return ERROR_BAD_PATHNAME;
  return CreateFolder(kx::NativePath(std::string_view(path)));
}

}  // extern "C"
