// File and folder operations on system paths, and the test API that holds a
// file open.
#include <filesystem>
#include <mutex>
#include <set>

#include "Text.h"
#include "kxplatform/HeldFiles.h"
#include "kxplatform/Paths.h"
#include "kxplatform/WinBase.h"
#include "kxplatform/WinError.h"
#include "kxplatform/WinFile.h"

namespace fs = std::filesystem;

namespace {

// Guards every use of Held(). Held() is built once and never destroyed, so it stays usable from
// destructors that run at exit.
std::mutex g_heldMutex;
// A multiset: a file held by two HeldOpenFile objects stays held until both are gone.
std::multiset<std::string>& Held() {
  static auto* held = new std::multiset<std::string>;
  return *held;
}

// One key per file whatever the spelling of its path.
std::string KeyOf(const fs::path& native) {
  // If making the path absolute fails, the path as given is normalized instead. "a/../b.txt" under
  // /w becomes "/w/b.txt". Links are not resolved, so two links to one file give two keys.
  std::error_code ec;
  fs::path absolute = fs::absolute(native, ec);
  return (ec ? native : absolute).lexically_normal().string();
}

bool HeldNative(const fs::path& native) {
  std::lock_guard<std::mutex> lock(g_heldMutex);
  return Held().count(KeyOf(native)) > 0;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Any error other than these two reads as access denied.
DWORD ErrorOf(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return ERROR_PATH_NOT_FOUND;
  if (ec == std::errc::file_exists) return ERROR_ALREADY_EXISTS;
  return ERROR_ACCESS_DENIED;
}

// The checks come before creation so the Windows codes come out: an existing entry gives
// ERROR_ALREADY_EXISTS and a missing parent ERROR_PATH_NOT_FOUND. No intermediate folders are
// made.
BOOL CreateDirectoryNative(const fs::path& path) {
  std::error_code ec;
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (fs::exists(path, ec)) return Fail(ERROR_ALREADY_EXISTS);
  fs::path parent = path.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) return Fail(ERROR_PATH_NOT_FOUND);
  if (!fs::create_directory(path, ec)) return Fail(ec ? ErrorOf(ec) : ERROR_ALREADY_EXISTS);
  return TRUE;
}

// The Windows calls themselves: a caller's judgement decides what is removed
// or moved; a link is removed or moved itself, never followed.
BOOL DeleteFileNative(const fs::path& path) {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return Fail(ERROR_FILE_NOT_FOUND);
  // A folder is refused with ERROR_ACCESS_DENIED. A file held through HeldOpenFile is refused with
  // ERROR_SHARING_VIOLATION.
  if (fs::is_directory(status)) return Fail(ERROR_ACCESS_DENIED);
  if (HeldNative(path)) return Fail(ERROR_SHARING_VIOLATION);
  if (!fs::remove(path, ec)) return Fail(ec ? ErrorOf(ec) : ERROR_FILE_NOT_FOUND);
  return TRUE;
}

BOOL MoveFileNative(const fs::path& from, const fs::path& to, DWORD flags) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) return Fail(ERROR_FILE_NOT_FOUND);
  if (HeldNative(from)) return Fail(ERROR_SHARING_VIOLATION);
  if (fs::exists(fs::symlink_status(to, ec))) {
    // An existing target is replaced only under MOVEFILE_REPLACE_EXISTING and only when it is not
    // a folder. A held target refuses the move just as a held source does.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) || fs::is_directory(to, ec)) return Fail(ERROR_ALREADY_EXISTS);
    if (HeldNative(to)) return Fail(ERROR_SHARING_VIOLATION);
  }
  fs::rename(from, to, ec);
  if (ec) return Fail(ErrorOf(ec));
  return TRUE;
}

}  // namespace

namespace kx {
bool IsFileHeldOpen(const std::wstring& path) { return HeldNative(NativePath(std::wstring_view(path))); }
}  // namespace kx

namespace kx::test {

// The path is keyed the same way as the checks in DeleteFile and MoveFileEx, so any spelling of
// the same path is refused while this object lives.
HeldOpenFile::HeldOpenFile(const std::wstring& path) : key_(KeyOf(NativePath(std::wstring_view(path)))) {
  std::lock_guard<std::mutex> lock(g_heldMutex);
  Held().insert(key_);
}

// Only one copy of the key is erased, so an earlier holder of the same file keeps it held.
HeldOpenFile::~HeldOpenFile() {
  std::lock_guard<std::mutex> lock(g_heldMutex);
  auto it = Held().find(key_);
  if (it != Held().end()) Held().erase(it);
}

}  // namespace kx::test

extern "C" {

// The security attributes are ignored; a null path fails with ERROR_INVALID_PARAMETER.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  return CreateDirectoryNative(kx::NativePath(std::wstring_view(path)));
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  return CreateDirectoryNative(kx::NativePath(std::string_view(path)));
}

BOOL DeleteFileW(LPCWSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  return DeleteFileNative(kx::NativePath(std::wstring_view(path)));
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  return DeleteFileNative(kx::NativePath(std::string_view(path)));
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (!from || !to) return Fail(ERROR_INVALID_PARAMETER);
  return MoveFileNative(kx::NativePath(std::wstring_view(from)), kx::NativePath(std::wstring_view(to)), flags);
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !to) return Fail(ERROR_INVALID_PARAMETER);
  return MoveFileNative(kx::NativePath(std::string_view(from)), kx::NativePath(std::string_view(to)), flags);
}

}  // extern "C"
