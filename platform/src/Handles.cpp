#include "Handles.h"

#include <atomic>

namespace kx::detail {

int32_t NextHandleNumber() {
  // Steps of 4 keep the two low bits clear, as Windows handles have them.
  static std::atomic<int32_t> next{0x00010010};
  return next.fetch_add(4);
}

}  // namespace kx::detail
