#pragma once
// "统一尺寸": the standard width and height of the standard-size command.

#include "windows/KxDialog.h"

#include <memory>

namespace Ui {
class KxStandardSizeDialog;
}

class KxStandardSizeDialog : public KxDialog {
  Q_OBJECT

 public:
  KxStandardSizeDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxStandardSizeDialog() override;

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

  // The widgets, from KxStandardSizeDialog.ui.
  std::unique_ptr<Ui::KxStandardSizeDialog> ui_;
};
