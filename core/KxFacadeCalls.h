#pragma once
// Calls into the UI facade for operations that the facade is still gaining:
// each forwards when the facade offers the operation and does nothing (or
// reports "not confirmed") until then.
#include <IKxCorelDRAWUI.h>

namespace kxfacade {

template <class UI>
auto HidePreflightWindow(UI* ui, int) -> decltype(ui->HidePreflightWindow(), void()) {
  ui->HidePreflightWindow();
}
template <class UI>
void HidePreflightWindow(UI*, long) {}

template <class UI>
auto OnDocumentClosed(UI* ui, const wchar_t* name, int) -> decltype(ui->OnDocumentClosed(name), void()) {
  ui->OnDocumentClosed(name);
}
template <class UI>
void OnDocumentClosed(UI*, const wchar_t*, long) {}

template <class UI>
auto ShowOptionsDialog(UI* ui, int) -> decltype(int(ui->ShowOptionsDialog(nullptr))) {
  return ui->ShowOptionsDialog(nullptr);
}
template <class UI>
int ShowOptionsDialog(UI*, long) {
  return 2;
}

}  // namespace kxfacade

inline void KxHidePreflightWindow(IKxCorelDRAWUI* ui) { kxfacade::HidePreflightWindow(ui, 0); }
inline void KxNotifyDocumentClosed(IKxCorelDRAWUI* ui, const wchar_t* name) {
  kxfacade::OnDocumentClosed(ui, name, 0);
}
inline int KxShowOptionsDialog(IKxCorelDRAWUI* ui) { return kxfacade::ShowOptionsDialog(ui, 0); }
