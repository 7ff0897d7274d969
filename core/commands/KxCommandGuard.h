#pragma once
// The error boundary of a command of the command and save layers: host
// errors and every other exception are logged through the running plug-in,
// and the caller goes on as if the call had returned normally.
#include "IKxFrameServices.h"

#include <utility>

template <class Body>
bool KxCommandGuard(IKxFrameServices& context, const char* where, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    context.LogCurrentException(where);
    return false;
  }
}
