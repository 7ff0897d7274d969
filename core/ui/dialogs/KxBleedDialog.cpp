/*
 * Edits the bleed values in a form built from its .ui and widened at run time, and reports them
 * through OnCompleted. SetValues fills the boxes and stores the mode that OnOk checks against. OK
 * checks the values against the panel limits before it reports them and accepts. Save reports them
 * unchecked and leaves the result Cancelled.
 */
#include "KxBleedDialog.h"

#include "SpinBoxWidths.h"
#include "ui_KxBleedDialog.h"

#include <KxPanelLimits.h>

KxBleedDialog::KxBleedDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui_(std::make_unique<Ui::KxBleedDialog>()) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(ui_->btn_OK, &QPushButton::clicked, this, &KxBleedDialog::OnOk);
  connect(ui_->btn_Save, &QPushButton::clicked, this, &KxBleedDialog::OnSave);
  connect(ui_->btn_Cancel, &QPushButton::clicked, this, &KxBleedDialog::OnCancel);
}

KxBleedDialog::~KxBleedDialog() = default;

// The form must be built first, because widening and fixing the size both work on the widgets that
// setupUi creates.
void KxBleedDialog::SetupUi() {
  ui_->setupUi(this);
  // The widths that the style and font in use need: known only at run time.
  KxForm::WidenSpinBoxes(this);
  // The size the .ui draws, grown where the style and font need more.
  FixFormSize(size());
}

void KxBleedDialog::RetranslateUi() { ui_->retranslateUi(this); }

void KxBleedDialog::SetValues(bool mode, double bleedWidth, double edgeFault, double finalWidth, double finalHeight) {
  mode_ = mode;
  ui_->dsb_BleedWidth->setValue(bleedWidth);
  ui_->dsb_EdgeFault->setValue(edgeFault);
  ui_->dsb_FinalWidth->setValue(finalWidth);
  ui_->dsb_FinalHeight->setValue(finalHeight);
}

void KxBleedDialog::OnOk() {
  double finalWidth = ui_->dsb_FinalWidth->value();
  double finalHeight = ui_->dsb_FinalHeight->value();
  double bleedWidth = ui_->dsb_BleedWidth->value();
  double edgeFault = ui_->dsb_EdgeFault->value();
  // In mode true only the bleed width counts; otherwise the edge fault and a positive finished
  // size must also pass, so a finished width of 0 keeps the dialog open.
  const bool bleedUsable = bleedWidth >= KxPanelLimits::kBleedWidthMinimum;
  const bool usable =
      mode_ ? bleedUsable
            : bleedUsable && edgeFault >= KxPanelLimits::kEdgeFaultMinimum && finalWidth > 0 && finalHeight > 0;
  // An unusable value leaves the dialog open, sends no signal and does not change Result.
  if (!usable) return;
  emit OnCompleted(bleedWidth, edgeFault, finalWidth, finalHeight);
  Result = Accepted;
  close();
}

void KxBleedDialog::OnSave() {
  emit OnCompleted(ui_->dsb_BleedWidth->value(), ui_->dsb_EdgeFault->value(), ui_->dsb_FinalWidth->value(),
                   ui_->dsb_FinalHeight->value());
  Result = Cancelled;
  close();
}

void KxBleedDialog::OnCancel() {
  Result = Cancelled;
  close();
}
