#include "KxBleedDialog.h"

#include "DialogForm.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KxBleedDialog::KxBleedDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent,
                             Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(btn_OK, &QPushButton::clicked, this, &KxBleedDialog::OnOk);
  connect(btn_Save, &QPushButton::clicked, this, &KxBleedDialog::OnSave);
  connect(btn_Cancel, &QPushButton::clicked, this, &KxBleedDialog::OnCancel);
}

void KxBleedDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxBleedDialog");
  setWindowModality(Qt::ApplicationModal);

  auto* vboxLayout = MakeVBox(this, "vboxLayout");

  gb_FinalSize = Named(new QGroupBox(this), "gb_FinalSize");
  auto* vboxLayout1 = Compact(Named(new QVBoxLayout(gb_FinalSize), "vboxLayout1"));
  auto* hboxLayout = Named(new QHBoxLayout(), "hboxLayout");
  l_FinalWidth = Named(new QLabel(gb_FinalSize), "l_FinalWidth");
  dsb_FinalWidth = MakeLengthBox(gb_FinalSize, "dsb_FinalWidth", 0, true);
  hboxLayout->addWidget(l_FinalWidth);
  hboxLayout->addWidget(dsb_FinalWidth);
  auto* hboxLayout1 = Named(new QHBoxLayout(), "hboxLayout1");
  l_FinalHeight = Named(new QLabel(gb_FinalSize), "l_FinalHeight");
  dsb_FinalHeight = MakeLengthBox(gb_FinalSize, "dsb_FinalHeight", 0, true);
  hboxLayout1->addWidget(l_FinalHeight);
  hboxLayout1->addWidget(dsb_FinalHeight);
  vboxLayout1->addLayout(hboxLayout);
  vboxLayout1->addLayout(hboxLayout1);
  vboxLayout->addWidget(gb_FinalSize);

  gb_BleedOption = Named(new QGroupBox(this), "gb_BleedOption");
  auto* vboxLayout2 = Compact(Named(new QVBoxLayout(gb_BleedOption), "vboxLayout2"));
  auto* hboxLayout2 = Named(new QHBoxLayout(), "hboxLayout2");
  l_BleedWidth = Named(new QLabel(gb_BleedOption), "l_BleedWidth");
  dsb_BleedWidth = MakeLengthBox(gb_BleedOption, "dsb_BleedWidth", 1, false);
  l_EdgeFault = Named(new QLabel(gb_BleedOption), "l_EdgeFault");
  dsb_EdgeFault = MakeLengthBox(gb_BleedOption, "dsb_EdgeFault", 0.2, false);
  dsb_EdgeFault->setMaximum(1);
  dsb_EdgeFault->setSingleStep(0.1);
  hboxLayout2->addWidget(l_BleedWidth);
  hboxLayout2->addWidget(dsb_BleedWidth);
  hboxLayout2->addWidget(l_EdgeFault);
  hboxLayout2->addWidget(dsb_EdgeFault);
  vboxLayout2->addLayout(hboxLayout2);
  vboxLayout->addWidget(gb_BleedOption);

  auto* hboxLayout3 = Named(new QHBoxLayout(), "hboxLayout3");
  hboxLayout3->addStretch();
  btn_OK = MakeButton(this, "btn_OK", true);
  btn_Save = MakeButton(this, "btn_Save", false);
  btn_Cancel = MakeButton(this, "btn_Cancel", false);
  hboxLayout3->addWidget(btn_OK);
  hboxLayout3->addWidget(btn_Save);
  hboxLayout3->addWidget(btn_Cancel);
  vboxLayout->addLayout(hboxLayout3);

  setTabOrder(dsb_FinalWidth, dsb_FinalHeight);
  setTabOrder(dsb_FinalHeight, dsb_BleedWidth);
  setTabOrder(dsb_BleedWidth, dsb_EdgeFault);
  setTabOrder(dsb_EdgeFault, btn_OK);
  setTabOrder(btn_OK, btn_Cancel);

  RetranslateUi();
  WidenSpinBoxes(this);
  FixFormSize(QSize(350, 200));
}

void KxBleedDialog::RetranslateUi() {
  auto tr = [](const char* text) {
    return QCoreApplication::translate("KxBleedDialog", text);
  };
  setWindowTitle(tr("出血"));
  gb_FinalSize->setTitle(tr("成品尺寸："));
  l_FinalWidth->setText(tr("宽："));
  dsb_FinalWidth->setSuffix(tr(" mm"));
  l_FinalHeight->setText(tr("高："));
  dsb_FinalHeight->setSuffix(tr(" mm"));
  gb_BleedOption->setTitle(tr("出血设置："));
  l_BleedWidth->setText(tr("出血位宽："));
  dsb_BleedWidth->setSuffix(tr(" mm"));
  l_EdgeFault->setText(tr("边缘容差："));
  dsb_EdgeFault->setSuffix(tr(" mm"));
  btn_OK->setText(tr("确定"));
  btn_Save->setText(tr("保存"));
  btn_Cancel->setText(tr("取消"));
}

void KxBleedDialog::SetValues(bool mode, double bleedWidth, double edgeFault,
                              double finalWidth, double finalHeight) {
  mode_ = mode;
  dsb_BleedWidth->setValue(bleedWidth);
  dsb_EdgeFault->setValue(edgeFault);
  dsb_FinalWidth->setValue(finalWidth);
  dsb_FinalHeight->setValue(finalHeight);
}

void KxBleedDialog::OnOk() {
  double finalWidth = dsb_FinalWidth->value();
  double finalHeight = dsb_FinalHeight->value();
  double bleedWidth = dsb_BleedWidth->value();
  double edgeFault = dsb_EdgeFault->value();
  bool usable = mode_ ? bleedWidth >= 1
                      : bleedWidth >= 1 && edgeFault >= 0.2 && finalWidth > 0 &&
                            finalHeight > 0;
  if (!usable) return;
  emit OnCompleted(bleedWidth, edgeFault, finalWidth, finalHeight);
  Result = Accepted;
  close();
}

void KxBleedDialog::OnSave() {
  emit OnCompleted(dsb_BleedWidth->value(), dsb_EdgeFault->value(),
                   dsb_FinalWidth->value(), dsb_FinalHeight->value());
  Result = Cancelled;
  close();
}

void KxBleedDialog::OnCancel() {
  Result = Cancelled;
  close();
}
