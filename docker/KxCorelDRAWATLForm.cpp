/*
 * Builds the docker panel's widget tree in setupUi and fills its visible texts in retranslateUi.
 * setupUi creates each widget with a parent and stores the pointer in the member of the same name.
 * It places the widget in one of three grids: gridLayout_3 on the form, gridLayout in groupBox or
 * gridLayout_2 in groupBox_2. It then chains part of the tab order and ends by calling
 * retranslateUi. retranslateUi dereferences those members, so it may only run after setupUi;
 * calling it again later re-sets every text through the translator.
 */
#include "KxCorelDRAWATLForm.h"

#include <QtCore/QCoreApplication>

namespace Ui {

namespace {

// Upper bound shared by every length spin box made below; the boxes differ only in their minimum.
constexpr double kLengthMaximum = 16777200.0;

// Each helper parents the new widget, so the parent deletes it, and sets its object name from the
// literal; the callers pass the member's own name.
QPushButton* MakeButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Two decimals, the caller's minimum and the shared maximum: dBox_bleedwidth is made with 1.0 and
// dBox_edgefault with 0.2, so they cannot go below 1.00 and 0.20, while the size boxes start at
// 0.00.
QDoubleSpinBox* MakeLengthBox(QWidget* parent, const char* name, double minimum) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(2);
  box->setMinimum(minimum);
  box->setMaximum(kLengthMaximum);
  return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

void KxCorelDRAWATLClass::setupUi(QWidget* form) {
  // A name the caller already gave the form is kept; only an unnamed form gets the class name.
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("KxCorelDRAWATLClass"));
  form->setEnabled(true);
  // The start size 236 x 456 lies above the minimum 223 x 353 set below, leaving 13 and 103 pixels
  // to shrink before the minimum stops it.
  form->resize(236, 456);
  form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  form->setMinimumSize(QSize(223, 353));
  form->setMaximumSize(QSize(16777215, 16777215));
  form->setLayoutDirection(Qt::LeftToRight);
  form->setStyleSheet(QString());

  // The top grid uses columns 0 to 2 and has zero margins, so the buttons reach the form's edges;
  // addWidget takes row, column, row span and column span.
  gridLayout_3 = new QGridLayout(form);
  gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
  gridLayout_3->setSpacing(3);
  gridLayout_3->setContentsMargins(0, 0, 0, 0);

  pb_setting = MakeButton(form, "pb_setting");
  gridLayout_3->addWidget(pb_setting, 0, 0, 1, 1);
  pb_verison = MakeButton(form, "pb_verison");
  gridLayout_3->addWidget(pb_verison, 0, 1, 1, 2);

  pb_preCheck = MakeButton(form, "pb_preCheck");
  // pb_preCheck spans rows 1 and 2 of column 0 and may grow vertically, so it takes the height of
  // both rows beside the four buttons to its right.
  QSizePolicy growVertically(QSizePolicy::Minimum, QSizePolicy::Expanding);
  pb_preCheck->setSizePolicy(growVertically);
  gridLayout_3->addWidget(pb_preCheck, 1, 0, 2, 1);
  pb_autoGroup = MakeButton(form, "pb_autoGroup");
  gridLayout_3->addWidget(pb_autoGroup, 1, 1, 1, 1);
  pb_createBill = MakeButton(form, "pb_createBill");
  gridLayout_3->addWidget(pb_createBill, 1, 2, 1, 1);
  pb_save = MakeButton(form, "pb_save");
  gridLayout_3->addWidget(pb_save, 2, 1, 1, 1);
  pb_saveBill = MakeButton(form, "pb_saveBill");
  gridLayout_3->addWidget(pb_saveBill, 2, 2, 1, 1);

  groupBox = new QGroupBox(form);
  groupBox->setObjectName(QStringLiteral("groupBox"));
  // With an Ignored horizontal policy the box's width hint is not used: the column widths come
  // from the button rows, and the box takes whatever width its three columns get.
  groupBox->setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred));
  gridLayout = new QGridLayout(groupBox);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  label = MakeLabel(groupBox, "label");
  gridLayout->addWidget(label, 0, 0, 1, 1);
  dBox_W = MakeLengthBox(groupBox, "dBox_W", 0.0);
  gridLayout->addWidget(dBox_W, 0, 1, 1, 1);
  label_4 = MakeLabel(groupBox, "label_4");
  gridLayout->addWidget(label_4, 0, 2, 1, 1);
  dBox_H = MakeLengthBox(groupBox, "dBox_H", 0.0);
  gridLayout->addWidget(dBox_H, 0, 3, 1, 1);
  // A sunken line across all four columns of groupBox's grid divides row 0 (dBox_W, dBox_H) from
  // the bleed rows below.
  line = new QFrame(groupBox);
  line->setObjectName(QStringLiteral("line"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  gridLayout->addWidget(line, 1, 0, 1, 4);
  cb_bleed = new QComboBox(groupBox);
  cb_bleed->setObjectName(QStringLiteral("cb_bleed"));
  gridLayout->addWidget(cb_bleed, 2, 0, 1, 4);
  label_2 = MakeLabel(groupBox, "label_2");
  gridLayout->addWidget(label_2, 3, 0, 1, 1);
  dBox_bleedwidth = MakeLengthBox(groupBox, "dBox_bleedwidth", 1.0);
  gridLayout->addWidget(dBox_bleedwidth, 3, 1, 1, 1);
  pb_autoBleed = MakeButton(groupBox, "pb_autoBleed");
  gridLayout->addWidget(pb_autoBleed, 3, 2, 1, 2);
  label_3 = MakeLabel(groupBox, "label_3");
  gridLayout->addWidget(label_3, 4, 0, 1, 1);
  dBox_edgefault = MakeLengthBox(groupBox, "dBox_edgefault", 0.2);
  gridLayout->addWidget(dBox_edgefault, 4, 1, 1, 1);
  pb_bleedLine = MakeButton(groupBox, "pb_bleedLine");
  gridLayout->addWidget(pb_bleedLine, 4, 2, 1, 2);
  gridLayout_3->addWidget(groupBox, 3, 0, 1, 3);

  pb_AlignmentV = MakeButton(form, "pb_AlignmentV");
  gridLayout_3->addWidget(pb_AlignmentV, 4, 0, 1, 1);
  pb_AlignmentH = MakeButton(form, "pb_AlignmentH");
  gridLayout_3->addWidget(pb_AlignmentH, 4, 1, 1, 1);
  pb_makeUV = MakeButton(form, "pb_makeUV");
  gridLayout_3->addWidget(pb_makeUV, 4, 2, 1, 1);
  pb_autoPage = MakeButton(form, "pb_autoPage");
  gridLayout_3->addWidget(pb_autoPage, 5, 0, 1, 1);
  pb_smartPage = MakeButton(form, "pb_smartPage");
  gridLayout_3->addWidget(pb_smartPage, 5, 1, 1, 1);
  pb_revocationPage = MakeButton(form, "pb_revocationPage");
  gridLayout_3->addWidget(pb_revocationPage, 5, 2, 1, 1);
  cb_ProName = new QComboBox(form);
  cb_ProName->setObjectName(QStringLiteral("cb_ProName"));
  gridLayout_3->addWidget(cb_ProName, 6, 0, 1, 1);
  pb_filled = MakeButton(form, "pb_filled");
  gridLayout_3->addWidget(pb_filled, 6, 1, 1, 1);
  pb_bite = MakeButton(form, "pb_bite");
  gridLayout_3->addWidget(pb_bite, 6, 2, 1, 1);

  groupBox_2 = new QGroupBox(form);
  groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
  gridLayout_2 = new QGridLayout(groupBox_2);
  gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
  gridLayout_2->setHorizontalSpacing(4);
  gridLayout_2->setVerticalSpacing(2);
  gridLayout_2->setContentsMargins(2, 2, 2, 2);
  label_5 = MakeLabel(groupBox_2, "label_5");
  gridLayout_2->addWidget(label_5, 0, 0, 1, 1);
  dBox_sizeW = MakeLengthBox(groupBox_2, "dBox_sizeW", 0.0);
  gridLayout_2->addWidget(dBox_sizeW, 0, 1, 1, 1);
  pb_standardSize = MakeButton(groupBox_2, "pb_standardSize");
  gridLayout_2->addWidget(pb_standardSize, 0, 2, 1, 1);
  label_6 = MakeLabel(groupBox_2, "label_6");
  gridLayout_2->addWidget(label_6, 1, 0, 1, 1);
  dBox_sizeH = MakeLengthBox(groupBox_2, "dBox_sizeH", 0.0);
  gridLayout_2->addWidget(dBox_sizeH, 1, 1, 1, 1);
  pb_sameGroup = MakeButton(groupBox_2, "pb_sameGroup");
  gridLayout_2->addWidget(pb_sameGroup, 1, 2, 1, 1);
  gridLayout_3->addWidget(groupBox_2, 7, 0, 1, 3);

  pb_duplicateV = MakeButton(form, "pb_duplicateV");
  gridLayout_3->addWidget(pb_duplicateV, 8, 0, 1, 1);
  pb_duplicateH = MakeButton(form, "pb_duplicateH");
  gridLayout_3->addWidget(pb_duplicateH, 8, 1, 1, 1);
  pb_PDF = MakeButton(form, "pb_PDF");
  // Only pb_PDF carries its own style sheet, which fixes its font at 10pt.
  pb_PDF->setStyleSheet(QStringLiteral("font: 10pt;"));
  gridLayout_3->addWidget(pb_PDF, 8, 2, 1, 1);
  // The spacer in row 9 grows vertically and takes the spare height, so the rows above keep their
  // natural height at the top; pb_standardBorder sits beside it in column 2.
  verticalSpacer = new QSpacerItem(20, 147, QSizePolicy::Minimum, QSizePolicy::Expanding);
  gridLayout_3->addItem(verticalSpacer, 9, 1, 1, 1);
  pb_standardBorder = MakeButton(form, "pb_standardBorder");
  gridLayout_3->addWidget(pb_standardBorder, 9, 2, 1, 1);

  // Each call puts the second widget right after the first in keyboard focus; widgets left out of
  // this chain, such as pb_createBill, the boxes in groupBox and pb_PDF, are not placed by these
  // calls.
  QWidget::setTabOrder(pb_setting, pb_verison);
  QWidget::setTabOrder(pb_verison, pb_preCheck);
  QWidget::setTabOrder(pb_preCheck, pb_autoGroup);
  QWidget::setTabOrder(pb_autoGroup, pb_save);
  QWidget::setTabOrder(pb_save, pb_AlignmentV);
  QWidget::setTabOrder(pb_AlignmentV, pb_AlignmentH);
  QWidget::setTabOrder(pb_AlignmentH, pb_autoPage);
  QWidget::setTabOrder(pb_autoPage, pb_smartPage);
  QWidget::setTabOrder(pb_smartPage, dBox_sizeW);
  QWidget::setTabOrder(dBox_sizeW, dBox_sizeH);
  QWidget::setTabOrder(dBox_sizeH, pb_standardSize);
  QWidget::setTabOrder(pb_standardSize, pb_duplicateV);
  QWidget::setTabOrder(pb_duplicateV, pb_duplicateH);

  retranslateUi(form);
}

void KxCorelDRAWATLClass::retranslateUi(QWidget* form) {
  // Every string is looked up under the context "KxCorelDRAWATLClass", so a translation file must
  // use that context; with no translation loaded, the literal itself is shown.
  auto tr = [](const char* text) { return QCoreApplication::translate("KxCorelDRAWATLClass", text); };
  form->setWindowTitle(tr("KxCorelDRAWATL"));
  pb_setting->setText(tr("设置"));
  pb_verison->setText(tr("版本:1.0.0.0"));
  pb_preCheck->setText(tr("印前检查"));
  pb_autoGroup->setText(tr("自动群组"));
  pb_createBill->setText(tr("生成加工单"));
  pb_save->setText(tr("保存"));
  pb_saveBill->setText(tr("保存加工单"));
  groupBox->setTitle(tr("自动出血"));
  label->setText(tr("成品尺寸："));
  label_4->setText(tr("x"));
  label_2->setText(tr("出血位宽："));
  pb_autoBleed->setText(tr("出血"));
  label_3->setText(tr("边缘容差："));
  pb_bleedLine->setText(tr("出血线"));
  pb_AlignmentV->setText(tr("垂直对齐"));
  pb_AlignmentH->setText(tr("水平对齐"));
  pb_makeUV->setText(tr("UV制作"));
  pb_autoPage->setText(tr("自动分页"));
  pb_smartPage->setText(tr("智能分页"));
  pb_revocationPage->setText(tr("撤销分页"));
  pb_filled->setText(tr("补齐"));
  pb_bite->setText(tr("留咬口"));
  groupBox_2->setTitle(tr("统一尺寸"));
  label_5->setText(tr("宽："));
  pb_standardSize->setText(tr("统一尺寸"));
  label_6->setText(tr("高："));
  pb_sameGroup->setText(tr("同类群组"));
  pb_duplicateV->setText(tr("垂直复制"));
  pb_duplicateH->setText(tr("水平复制"));
  pb_PDF->setText(tr("发布PDF"));
  pb_standardBorder->setText(tr("统一标准框"));
}

}  // namespace Ui
