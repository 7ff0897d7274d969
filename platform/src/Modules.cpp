// Module handles and file names. A module is the program (null) or a shared
// library found from an address inside it.
#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

#include "Handles.h"
#include "Text.h"
#include "kxplatform/WinBase.h"

namespace {

// One mutex guards both maps together, so a path and its handle are always entered as a pair;
// ProgramPath and ProgramModule run without it.
std::mutex modulesMutex;
// Allocated on the heap and never freed, so lookups made during static destruction still find the
// map. Each library path has exactly one handle, so repeated lookups from addresses in the same
// library return the same handle.
std::map<std::string, HMODULE>& handlesByPath() {
  static auto* m = new std::map<std::string, HMODULE>;
  return *m;
}
// The reverse of handlesByPath, keyed by handle number; PathOfModule reads it to answer file-name
// queries.
std::map<int32_t, std::string>& pathsByHandle() {
  static auto* m = new std::map<int32_t, std::string>;
  return *m;
}

// readlink does not add a terminator, so the string is built from the returned length n; on
// failure the result is an empty string.
std::string ProgramPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

HMODULE ProgramModule() {
  // Made once, on first use, from the shared handle counter. It is never stored in the maps, so
  // PathOfModule has to test for it separately.
  static HMODULE program = kx::detail::HandleFromNumber<HMODULE>(kx::detail::NextHandleNumber());
  return program;
}

HMODULE ModuleForPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(modulesMutex);
  auto it = handlesByPath().find(path);
  // A path seen before returns its existing handle, so a second lookup in the same library adds no
  // entry.
  if (it != handlesByPath().end()) return it->second;
  HMODULE h = kx::detail::HandleFromNumber<HMODULE>(kx::detail::NextHandleNumber());
  handlesByPath()[path] = h;
  pathsByHandle()[kx::detail::NumberFromHandle(h)] = path;
  return h;
}

bool PathOfModule(HMODULE module, std::string* path) {
  // A null handle stands for the program, as GetModuleFileName(NULL, ...) expects; any handle not
  // in the map gives false.
  if (!module || module == ProgramModule()) {
    *path = ProgramPath();
    return true;
  }
  std::lock_guard<std::mutex> lock(modulesMutex);
  auto it = pathsByHandle().find(kx::detail::NumberFromHandle(module));
  if (it == pathsByHandle().end()) return false;
  *path = it->second;
  return true;
}

BOOL ModuleFromAddress(const void* address, HMODULE* module) {
  Dl_info info{};
  // dladdr returns 0 when the address lies in no loaded object; a null file name is rejected as
  // well.
  if (!dladdr(address, &info) || !info.dli_fname) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = info.dli_fname;
  *module = path == ProgramPath() ? ProgramModule() : ModuleForPath(path);
  return TRUE;
}

}  // namespace

extern "C" {

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  // Only a null name is answered; every named module is reported as not found.
  if (!moduleName) return ProgramModule();
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return ProgramModule();
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  // With FROM_ADDRESS, moduleName is an address inside the module rather than text.
  if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) return ModuleFromAddress(moduleName, module);
  *module = GetModuleHandleW(moduleName);
  return *module ? TRUE : FALSE;
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module) {
  if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
    return GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(moduleName), module);
  // Unlike the W form, this sets no last error when module is null.
  if (!module) return FALSE;
  *module = GetModuleHandleA(moduleName);
  return *module ? TRUE : FALSE;
}

// Like Windows, a path longer than the buffer is truncated and the
// buffer size returned with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  std::string path;
  if (!PathOfModule(module, &path)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  int n = kx::detail::CopyOut(path, fileName, static_cast<int>(size));
  // The whole path plus its terminator must fit: a 10-character path with size 10 returns 10 and
  // ERROR_INSUFFICIENT_BUFFER, while size 11 returns CopyOut's count.
  if (path.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return static_cast<DWORD>(n);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  std::string path;
  if (!PathOfModule(module, &path)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::wstring wide = kx::detail::Widen(path);
  int n = kx::detail::CopyOut(wide, fileName, static_cast<int>(size));
  // The size check uses the widened length, not the length of the narrow path.
  if (wide.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return static_cast<DWORD>(n);
}

}  // extern "C"
