// Registered window messages: one id per name (case-insensitive), from 0xC000.
#include <map>
#include <mutex>

#include "Text.h"
#include "kxplatform/WinUser.h"

namespace {
std::mutex& registryMutex() {
  // Allocated on the heap and never destroyed, like the registry.
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::wstring, UINT>& registry() {
  static auto* r = new std::map<std::wstring, UINT>;
  return *r;
}
}  // namespace

extern "C" {

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(registryMutex());
  auto& ids = registry();
  // Keys are lowercased, so case is ignored. The id is set only for a new name: the first gets
  // 0xC000, the second 0xC001, and "Foo" after "foo" returns the earlier id.
  auto [it, added] = ids.emplace(kx::detail::Lower(name), 0u);
  if (added) it->second = 0xC000u + static_cast<UINT>(ids.size() - 1);
  return it->second;
}

UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Widened and handed to the W form, which holds the lock and the registry.
  return RegisterWindowMessageW(kx::detail::Widen(name).c_str());
}

}  // extern "C"
