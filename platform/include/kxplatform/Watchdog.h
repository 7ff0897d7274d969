#pragma once
// Ends every modal wait of a test that runs too long: when the time is up it
// records a failure (with the scripted dialogs, when installed), closes open
// dialogs, menus and message boxes and asks the watched thread's GetMessage
// loops to quit, every 200 ms until it is destroyed; after a second of that
// it also ends every running Qt event loop of the GUI thread.
#include <chrono>
#include <memory>

#include "WinTypes.h"

namespace kx::test {

class KX_PLATFORM_API Watchdog {
 public:
  // Watches the calling thread.
  explicit Watchdog(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  bool Fired() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace kx::test
