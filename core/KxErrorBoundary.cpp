/*
 * Logs the exception currently being handled. It is rethrown and caught by type: host errors log
 * their converted text, standard exceptions log what(), and anything else is logged as unknown.
 * The outer catch keeps both functions noexcept.
 */
#include "KxErrorBoundary.h"

#include "KxPluginContext.h"

#include <KxHostErrorText.h>
#include <KxTextConvert.h>
#include <kxplatform/ComBase.h>

#include <exception>
#include <memory>

void KxLogCurrentException(const char* where) noexcept {
  if (KxPluginContext* context = KxContext()) KxLogException(*context, where);
}

void KxLogException(KxPluginContext& context, const char* where) noexcept {
  try {
    try {
      // A bare throw with no active exception calls std::terminate, so this must run only inside a
      // handler, as in KxGuard.
      throw;
    } catch (const kx::HostError& error) {
      // The conversion may return null, and then an empty message is logged.
      std::unique_ptr<char[]> message(WideToMultiByte(KxHostErrorText(error).c_str(), 0));
      context.LogError("%s: %s", where, message ? message.get() : "");
    } catch (const std::exception& error) {
      context.LogError("%s: 异常 %s", where, error.what());
    } catch (...) {
      context.LogError("%s: 未知异常", where);
    }
  } catch (...) {
    // Logging itself failed: nothing more can be done here.
  }
}
