#include "DocState.h"

namespace kxhost::detail {

double mmPerUnitCode(LONG code) {
  switch (code) {
    case 1: return 25.4;
    case 3: return 1;
    case 4: return 10;
    case 14: return 25.4 / 72;
    default: return 0;
  }
}

double DocState::mmPerUnit() const { return mmPerUnitCode(unit); }

}  // namespace kxhost::detail
