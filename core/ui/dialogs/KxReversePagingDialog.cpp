#include "KxReversePagingDialog.h"

#include "DialogForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

KxReversePagingDialog::KxReversePagingDialog(HWND host, IKxCorelDRAWUI* owner,
                                             QWidget* parent,
                                             Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(btn_OK, &QPushButton::clicked, this, &KxReversePagingDialog::OnOk);
  connect(btn_Cancel, &QPushButton::clicked, this,
          &KxReversePagingDialog::OnCancel);
}

void KxReversePagingDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxReversePagingDialog");
  setWindowModality(Qt::ApplicationModal);
  resize(276, 125);

  auto* gridLayout_2 = MakeGrid(this, "gridLayout_2");

  gb_PageFace = Named(new QGroupBox(this), "gb_PageFace");
  auto* gridLayout = Named(new QGridLayout(gb_PageFace), "gridLayout");
  rbtn_SinglePageFace =
      Named(new QRadioButton(gb_PageFace), "rbtn_SinglePageFace");
  rbtn_SinglePageFace->setChecked(true);
  rbtn_DoublePageFace =
      Named(new QRadioButton(gb_PageFace), "rbtn_DoublePageFace");
  gridLayout->addWidget(rbtn_SinglePageFace, 0, 0);
  gridLayout->addWidget(rbtn_DoublePageFace, 1, 0);
  gridLayout_2->addWidget(gb_PageFace, 0, 0);

  gb_UVPageFace = Named(new QGroupBox(this), "gb_UVPageFace");
  gb_UVPageFace->setCheckable(true);
  auto* verticalLayout =
      Named(new QVBoxLayout(gb_UVPageFace), "verticalLayout");
  rbtn_SingleUVFace = Named(new QRadioButton(gb_UVPageFace), "rbtn_SingleUVFace");
  rbtn_SingleUVFace->setChecked(true);
  rbtn_DoubleUVFace = Named(new QRadioButton(gb_UVPageFace), "rbtn_DoubleUVFace");
  verticalLayout->addWidget(rbtn_SingleUVFace);
  verticalLayout->addWidget(rbtn_DoubleUVFace);
  gb_UVPageFace->setChecked(false);
  gridLayout_2->addWidget(gb_UVPageFace, 0, 1);

  auto* hboxLayout = Named(new QHBoxLayout(), "hboxLayout");
  btn_OK = MakeButton(this, "btn_OK", true);
  btn_Cancel = MakeButton(this, "btn_Cancel", false);
  hboxLayout->addStretch();
  hboxLayout->addWidget(btn_OK);
  hboxLayout->addStretch();
  hboxLayout->addWidget(btn_Cancel);
  hboxLayout->addStretch();
  gridLayout_2->addLayout(hboxLayout, 1, 0, 1, 2);

  setTabOrder(rbtn_SinglePageFace, rbtn_DoublePageFace);
  setTabOrder(rbtn_DoublePageFace, gb_UVPageFace);
  setTabOrder(gb_UVPageFace, rbtn_SingleUVFace);
  setTabOrder(rbtn_SingleUVFace, rbtn_DoubleUVFace);
  setTabOrder(rbtn_DoubleUVFace, btn_OK);
  setTabOrder(btn_OK, btn_Cancel);

  RetranslateUi();
}

void KxReversePagingDialog::RetranslateUi() {
  auto tr = [](const char* text) {
    return QCoreApplication::translate("KxReversePagingDialog", text);
  };
  setWindowTitle(tr("拆销分页"));
  gb_PageFace->setTitle(tr("页面设置："));
  rbtn_SinglePageFace->setText(tr("单面"));
  rbtn_DoublePageFace->setText(tr("双面"));
  gb_UVPageFace->setTitle(tr("UV设置："));
  rbtn_SingleUVFace->setText(tr("单面"));
  rbtn_DoubleUVFace->setText(tr("双面"));
  btn_OK->setText(tr("确定"));
  btn_Cancel->setText(tr("取消"));
}

void KxReversePagingDialog::Reset() {
  rbtn_SinglePageFace->setChecked(false);
  rbtn_DoublePageFace->setChecked(true);
  gb_UVPageFace->setChecked(false);
  rbtn_SingleUVFace->setChecked(true);
  rbtn_DoubleUVFace->setChecked(false);
}

void KxReversePagingDialog::OnOk() {
  emit OnCompleted(rbtn_DoublePageFace->isChecked(), gb_UVPageFace->isChecked(),
                   rbtn_DoubleUVFace->isChecked());
  Result = Accepted;
  close();
}

void KxReversePagingDialog::OnCancel() {
  Result = Cancelled;
  close();
}
