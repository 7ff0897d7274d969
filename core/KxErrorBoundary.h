#pragma once
// The one place where errors stop: at each export, at the message window's
// procedure and at a plug-in command. Host errors and every other exception
// are logged and the caller goes on as if the call had returned normally.
#include <utility>

class KxPluginContext;

// Logs the error currently being handled, naming where it was stopped.
void KxLogCurrentException(const char* where) noexcept;
// The same in the given context's log.
void KxLogException(KxPluginContext& context, const char* where) noexcept;

template <class Body>
bool KxGuard(const char* where, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    KxLogCurrentException(where);
    return false;
  }
}
