#pragma once
// "出血": the bleed width, edge tolerance and finished size of the auto-bleed
// command (mode false) or the bleed width of the bleed-line action (mode true).

#include "windows/KxDialog.h"

#include <memory>

namespace Ui {
class KxBleedDialog;
}

class KxBleedDialog : public KxDialog {
  Q_OBJECT

 public:
  KxBleedDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxBleedDialog() override;

  void SetValues(bool mode, double bleedWidth, double edgeFault, double finalWidth, double finalHeight);
  bool GetMode() const { return mode_; }

 signals:
  void OnCompleted(double bleedWidth, double edgeFault, double finalWidth, double finalHeight);

 public slots:
  void OnOk();
  void OnCancel();
  void OnSave();

 private:
  void SetupUi();
  void RetranslateUi();

  bool mode_ = false;
  // The widgets, from KxBleedDialog.ui.
  std::unique_ptr<Ui::KxBleedDialog> ui_;
};
