#include "KxStandardSizeDialog.h"

#include "DialogForm.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KxStandardSizeDialog::KxStandardSizeDialog(HWND host, IKxCorelDRAWUI* owner,
                                           QWidget* parent,
                                           Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(btn_OK, &QPushButton::clicked, this, &KxStandardSizeDialog::OnOk);
  connect(btn_Save, &QPushButton::clicked, this, &KxStandardSizeDialog::OnSave);
  connect(btn_Cancel, &QPushButton::clicked, this,
          &KxStandardSizeDialog::OnCancel);
}

void KxStandardSizeDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxStandardSizeDialog");
  setWindowModality(Qt::ApplicationModal);

  auto* vboxLayout = MakeVBox(this, "vboxLayout");

  gb_Size = Named(new QGroupBox(this), "gb_Size");
  auto* vboxLayout1 = Compact(Named(new QVBoxLayout(gb_Size), "vboxLayout1"));
  auto* hboxLayout = Named(new QHBoxLayout(), "hboxLayout");
  l_Width = Named(new QLabel(gb_Size), "l_Width");
  dsb_Width = MakeLengthBox(gb_Size, "dsb_Width", 0, true);
  hboxLayout->addWidget(l_Width);
  hboxLayout->addWidget(dsb_Width);
  auto* hboxLayout1 = Named(new QHBoxLayout(), "hboxLayout1");
  l_Height = Named(new QLabel(gb_Size), "l_Height");
  dsb_Height = MakeLengthBox(gb_Size, "dsb_Height", 0, true);
  hboxLayout1->addWidget(l_Height);
  hboxLayout1->addWidget(dsb_Height);
  vboxLayout1->addLayout(hboxLayout);
  vboxLayout1->addLayout(hboxLayout1);
  vboxLayout->addWidget(gb_Size);

  auto* hboxLayout2 = Named(new QHBoxLayout(), "hboxLayout2");
  hboxLayout2->addStretch();
  btn_OK = MakeButton(this, "btn_OK", true);
  btn_Save = MakeButton(this, "btn_Save", false);
  btn_Cancel = MakeButton(this, "btn_Cancel", false);
  hboxLayout2->addWidget(btn_OK);
  hboxLayout2->addWidget(btn_Save);
  hboxLayout2->addWidget(btn_Cancel);
  vboxLayout->addLayout(hboxLayout2);

  RetranslateUi();
  WidenSpinBoxes(this);
  LimitFormSize(QSize(300, 150));
}

void KxStandardSizeDialog::RetranslateUi() {
  auto tr = [](const char* text) {
    return QCoreApplication::translate("KxStandardSizeDialog", text);
  };
  setWindowTitle(tr("统一尺寸"));
  gb_Size->setTitle(tr("尺寸："));
  l_Width->setText(tr("宽："));
  dsb_Width->setSuffix(tr(" mm"));
  l_Height->setText(tr("高："));
  dsb_Height->setSuffix(tr(" mm"));
  btn_OK->setText(tr("确定"));
  btn_Save->setText(tr("保存"));
  btn_Cancel->setText(tr("取消"));
}

void KxStandardSizeDialog::SetValues(double standardWidth,
                                     double standardHeight) {
  dsb_Width->setValue(standardWidth);
  dsb_Height->setValue(standardHeight);
}

void KxStandardSizeDialog::OnOk() {
  double standardWidth = dsb_Width->value();
  double standardHeight = dsb_Height->value();
  if (standardWidth <= 0 || standardHeight <= 0) return;
  emit OnCompleted(standardWidth, standardHeight);
  Result = Accepted;
  close();
}

void KxStandardSizeDialog::OnSave() {
  emit OnCompleted(dsb_Width->value(), dsb_Height->value());
  Result = Cancelled;
  close();
}

void KxStandardSizeDialog::OnCancel() {
  Result = Cancelled;
  close();
}
