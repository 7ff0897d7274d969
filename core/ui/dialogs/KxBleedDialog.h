#pragma once
// "出血": the bleed width, edge tolerance and finished size of the auto-bleed
// command (mode false) or the bleed width of the bleed-line action (mode true).

#include "windows/KxDialog.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

class KxBleedDialog : public KxDialog {
  Q_OBJECT

 public:
  KxBleedDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());

  void SetValues(bool mode, double bleedWidth, double edgeFault,
                 double finalWidth, double finalHeight);
  bool GetMode() const { return mode_; }

 signals:
  void OnCompleted(double bleedWidth, double edgeFault, double finalWidth,
                   double finalHeight);

 public slots:
  void OnOk();
  void OnCancel();
  void OnSave();

 private:
  void SetupUi();
  void RetranslateUi();

  bool mode_ = false;

  QGroupBox* gb_FinalSize = nullptr;
  QLabel* l_FinalWidth = nullptr;
  QDoubleSpinBox* dsb_FinalWidth = nullptr;
  QLabel* l_FinalHeight = nullptr;
  QDoubleSpinBox* dsb_FinalHeight = nullptr;
  QGroupBox* gb_BleedOption = nullptr;
  QLabel* l_BleedWidth = nullptr;
  QDoubleSpinBox* dsb_BleedWidth = nullptr;
  QLabel* l_EdgeFault = nullptr;
  QDoubleSpinBox* dsb_EdgeFault = nullptr;
  QPushButton* btn_OK = nullptr;
  QPushButton* btn_Save = nullptr;
  QPushButton* btn_Cancel = nullptr;
};
