#pragma once
// Handle numbers: small, stored sign-extended, never reused. One counter
// serves every handle kind so that no two live handles are equal.
#include <cstdint>

namespace kx::detail {

int32_t NextHandleNumber();

template <class Handle>
Handle HandleFromNumber(int32_t number) {
  return reinterpret_cast<Handle>(static_cast<intptr_t>(number));
}

// Only the low 32 bits count, as on 64-bit Windows.
inline int32_t NumberFromHandle(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

}  // namespace kx::detail
