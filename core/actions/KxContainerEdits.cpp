#include "KxContainerEdits.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

KxContainerEdits::~KxContainerEdits() {
  while (!entered_.empty()) {
    try {
      LeaveLast();
    } catch (...) {
      // The error that ended the run is the one to report; the host's own
      // stack of entered containers is left as far as it lets us.
    }
  }
}

void KxContainerEdits::Enter(const kxhost::PowerClip& container) {
  container.EnterEditMode();
  entered_.push_back(container);
}

void KxContainerEdits::LeaveLast() {
  if (entered_.empty()) return;
  kxhost::PowerClip innermost = std::move(entered_.back());
  entered_.pop_back();
  innermost.LeaveEditMode();
}

void KxContainerEdits::LeaveAll() {
  while (!entered_.empty()) LeaveLast();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
