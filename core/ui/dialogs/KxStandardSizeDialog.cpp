/*
 * Implements a small dialog for the standard width and height. The constructor builds the form,
 * sizes its spin boxes, and connects the three buttons. OK emits the values and accepts only when
 * both are positive. Save emits them as they stand but sets Result to Cancelled, and Cancel only
 * closes.
 */
#include "KxStandardSizeDialog.h"

#include "SpinBoxWidths.h"
#include "ui_KxStandardSizeDialog.h"

KxStandardSizeDialog::KxStandardSizeDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui_(std::make_unique<Ui::KxStandardSizeDialog>()) {
  // Must run before the connects, because the buttons exist only after setupUi.
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(ui_->btn_OK, &QPushButton::clicked, this, &KxStandardSizeDialog::OnOk);
  connect(ui_->btn_Save, &QPushButton::clicked, this, &KxStandardSizeDialog::OnSave);
  connect(ui_->btn_Cancel, &QPushButton::clicked, this, &KxStandardSizeDialog::OnCancel);
}

KxStandardSizeDialog::~KxStandardSizeDialog() = default;

void KxStandardSizeDialog::SetupUi() {
  ui_->setupUi(this);
  // The widths that the style and font in use need: known only at run time.
  KxForm::WidenSpinBoxes(this);
  // The size the .ui draws, grown where the style and font need more.
  LimitFormSize(size());
}

void KxStandardSizeDialog::RetranslateUi() { ui_->retranslateUi(this); }

void KxStandardSizeDialog::SetValues(double standardWidth, double standardHeight) {
  ui_->dsb_Width->setValue(standardWidth);
  ui_->dsb_Height->setValue(standardHeight);
}

void KxStandardSizeDialog::OnOk() {
  double standardWidth = ui_->dsb_Width->value();
  double standardHeight = ui_->dsb_Height->value();
  // If either value is zero or negative, nothing is emitted and the dialog stays open.
  if (standardWidth <= 0 || standardHeight <= 0) return;
  emit OnCompleted(standardWidth, standardHeight);
  Result = Accepted;
  close();
}

void KxStandardSizeDialog::OnSave() {
  // Skips the positive check that OnOk applies.
  emit OnCompleted(ui_->dsb_Width->value(), ui_->dsb_Height->value());
  Result = Cancelled;
  close();
}

void KxStandardSizeDialog::OnCancel() {
  Result = Cancelled;
  close();
}
