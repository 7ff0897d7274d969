#pragma once
// "统一尺寸": the standard width and height of the standard-size command.

#include "windows/KxDialog.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

class KxStandardSizeDialog : public KxDialog {
  Q_OBJECT

 public:
  KxStandardSizeDialog(HWND host, IKxCorelDRAWUI* owner,
                       QWidget* parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());

  void SetValues(double standardWidth, double standardHeight);

 signals:
  void OnCompleted(double standardWidth, double standardHeight);

 public slots:
  void OnOk();
  void OnCancel();
  void OnSave();

 private:
  void SetupUi();
  void RetranslateUi();

  QGroupBox* gb_Size = nullptr;
  QLabel* l_Width = nullptr;
  QDoubleSpinBox* dsb_Width = nullptr;
  QLabel* l_Height = nullptr;
  QDoubleSpinBox* dsb_Height = nullptr;
  QPushButton* btn_OK = nullptr;
  QPushButton* btn_Save = nullptr;
  QPushButton* btn_Cancel = nullptr;
};
