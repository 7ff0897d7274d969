/*
 * Asks three paging questions through radio buttons and a checkable group. OnOk emits the three
 * answers as OnCompleted and marks the dialog accepted; OnCancel only marks it cancelled. Reset is
 * for the caller to restore the starting choices before each showing.
 */
#include "KxReversePagingDialog.h"

#include "ui_KxReversePagingDialog.h"

KxReversePagingDialog::KxReversePagingDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui_(std::make_unique<Ui::KxReversePagingDialog>()) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(ui_->btn_OK, &QPushButton::clicked, this, &KxReversePagingDialog::OnOk);
  connect(ui_->btn_Cancel, &QPushButton::clicked, this, &KxReversePagingDialog::OnCancel);
}

KxReversePagingDialog::~KxReversePagingDialog() = default;

void KxReversePagingDialog::SetupUi() { ui_->setupUi(this); }

void KxReversePagingDialog::RetranslateUi() { ui_->retranslateUi(this); }

void KxReversePagingDialog::Reset() {
  ui_->rbtn_SinglePageFace->setChecked(false);
  ui_->rbtn_DoublePageFace->setChecked(true);
  // An unchecked group disables its buttons but keeps them set, so the single-face UV choice is
  // ready once the group is checked.
  ui_->gb_UVPageFace->setChecked(false);
  ui_->rbtn_SingleUVFace->setChecked(true);
  ui_->rbtn_DoubleUVFace->setChecked(false);
}

void KxReversePagingDialog::OnOk() {
  emit OnCompleted(ui_->rbtn_DoublePageFace->isChecked(), ui_->gb_UVPageFace->isChecked(),
                   ui_->rbtn_DoubleUVFace->isChecked());
  Result = Accepted;
  close();
}

void KxReversePagingDialog::OnCancel() {
  Result = Cancelled;
  close();
}
