/*
 * Declares the members that setupUi fills: one raw pointer for each widget, layout and spacer of
 * the panel, and each stays null until setupUi runs. The class owns none of them. Qt parenting
 * ties every widget to the form or to a group box, and gridLayout_3 takes the spacer, so all of
 * them go when the form is deleted and the pointers then dangle. A form needs setupUi before
 * retranslateUi or before any member is read.
 */
#pragma once
// The docker panel's form: object names, texts, ranges, layout and tab order.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QWidget>

namespace Ui {

class KxCorelDRAWATLClass {
 public:
  QGridLayout* gridLayout_3 = nullptr;
  QPushButton* pb_setting = nullptr;
  QPushButton* pb_verison = nullptr;
  QPushButton* pb_preCheck = nullptr;
  QPushButton* pb_autoGroup = nullptr;
  QPushButton* pb_createBill = nullptr;
  QPushButton* pb_save = nullptr;
  QPushButton* pb_saveBill = nullptr;
  QGroupBox* groupBox = nullptr;
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QDoubleSpinBox* dBox_W = nullptr;
  QLabel* label_4 = nullptr;
  QDoubleSpinBox* dBox_H = nullptr;
  QFrame* line = nullptr;
  QComboBox* cb_bleed = nullptr;
  QLabel* label_2 = nullptr;
  QDoubleSpinBox* dBox_bleedwidth = nullptr;
  QPushButton* pb_autoBleed = nullptr;
  QLabel* label_3 = nullptr;
  QDoubleSpinBox* dBox_edgefault = nullptr;
  QPushButton* pb_bleedLine = nullptr;
  QPushButton* pb_AlignmentV = nullptr;
  QPushButton* pb_AlignmentH = nullptr;
  QPushButton* pb_makeUV = nullptr;
  QPushButton* pb_autoPage = nullptr;
  QPushButton* pb_smartPage = nullptr;
  QPushButton* pb_revocationPage = nullptr;
  QComboBox* cb_ProName = nullptr;
  QPushButton* pb_filled = nullptr;
  QPushButton* pb_bite = nullptr;
  QGroupBox* groupBox_2 = nullptr;
  QGridLayout* gridLayout_2 = nullptr;
  QLabel* label_5 = nullptr;
  QDoubleSpinBox* dBox_sizeW = nullptr;
  QPushButton* pb_standardSize = nullptr;
  QLabel* label_6 = nullptr;
  QDoubleSpinBox* dBox_sizeH = nullptr;
  QPushButton* pb_sameGroup = nullptr;
  QPushButton* pb_duplicateV = nullptr;
  QPushButton* pb_duplicateH = nullptr;
  QPushButton* pb_PDF = nullptr;
  // Not a widget, so it gets no object name and no parent; the top grid holds it after addItem.
  QSpacerItem* verticalSpacer = nullptr;
  QPushButton* pb_standardBorder = nullptr;

  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);
};

}  // namespace Ui
