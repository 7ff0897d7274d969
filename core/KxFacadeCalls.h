#pragma once
// Calls into the UI facade for operations that the facade is still gaining:
// each forwards when the facade offers the operation and does nothing (or
// reports "not confirmed") until then.
#include <IKxCorelDRAWUI.h>

namespace kxfacade {

template <class UI>
auto ShowOptionsDialog(UI* ui, int) -> decltype(int(ui->ShowOptionsDialog(nullptr))) {
  return ui->ShowOptionsDialog(nullptr);
}
template <class UI>
int ShowOptionsDialog(UI*, long) {
  return 2;
}

}  // namespace kxfacade

inline int KxShowOptionsDialog(IKxCorelDRAWUI* ui) { return kxfacade::ShowOptionsDialog(ui, 0); }
