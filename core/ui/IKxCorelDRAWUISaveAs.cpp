// The facade's save-as operation: the order-driven save-as dialog, loaded
// with the current user, the remembered users, the save options and the
// document's name.

#include "IKxCorelDRAWUI.h"

#include "dialogs/KxSaveAsDialog.h"

int IKxCorelDRAWUI::ShowSaveAsDialog(const char* name, HWND parent) {
  if (!PassGates(parent)) return KxDialog::Cancelled;
  if (!saveAsDialog_) {
    saveAsDialog_ = new KxSaveAsDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(saveAsDialog_, &KxSaveAsDialog::OnCompleted, this, &IKxCorelDRAWUI::OnSaveAsOptionsCompleted);
    connect(saveAsDialog_, &KxSaveAsDialog::OnOptionsChanged, this, &IKxCorelDRAWUI::OnSaveAsOptionsChanged);
  }
  saveAsDialog_->SetData(currentUser_, users_, IsDefautPath, DefautPath, IsOutputPDF, IsCountSuffix, IsCloseBySave,
                         name);
  saveAsDialog_->Open();
  return saveAsDialog_->Result;
}
