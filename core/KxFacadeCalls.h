#pragma once
// Calls into the UI facade for operations that the facade is still gaining:
// each forwards when the facade offers the operation and does nothing (or
// reports "not confirmed") until then.
#include <IKxCorelDRAWUI.h>
#include <KxContractPaths.h>
#include <kxhost/KxHost.h>
#include <shlwapi.h>

#include <string>

namespace kxfacade {

template <class UI>
auto ShowOptionsDialog(UI* ui, int) -> decltype(int(ui->ShowOptionsDialog(nullptr))) {
  return ui->ShowOptionsDialog(nullptr);
}
template <class UI>
int ShowOptionsDialog(UI*, long) {
  return 2;
}

// Until the check before save is there: nothing is published unchecked.
template <class UI>
auto ShowCheckSaveDialog(UI* ui, const kxhost::Document& document, const kxhost::Application& application, int)
    -> decltype(int(ui->ShowCheckSaveDialog(document, application))) {
  return ui->ShowCheckSaveDialog(document, application);
}
template <class UI>
int ShowCheckSaveDialog(UI* ui, const kxhost::Document& document, const kxhost::Application&, long) {
  char contract[kKxPathBufferSize] = "";
  const std::string path = QString::fromStdWString(document.FullFileName()).toStdString();
  if (ui->GetContractPath(contract, path.c_str()) || PathFileExistsA(contract)) return 2;
  return 4;
}

}  // namespace kxfacade

inline int KxShowOptionsDialog(IKxCorelDRAWUI* ui) { return kxfacade::ShowOptionsDialog(ui, 0); }
