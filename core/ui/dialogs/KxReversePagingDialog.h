#pragma once
// "拆销分页": single- or double-sided pages, and whether there are UV pages
// and how many faces they have. Answers live in memory only.

#include "windows/KxDialog.h"

#include <memory>

namespace Ui {
class KxReversePagingDialog;
}

class KxReversePagingDialog : public KxDialog {
  Q_OBJECT

 public:
  KxReversePagingDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxReversePagingDialog() override;

  // Every showing starts at double-sided pages without UV pages.
  void Reset();

 signals:
  void OnCompleted(bool isDoubleFace, bool hasUVFace, bool isDoubleUVFace);

 public slots:
  void OnOk();
  void OnCancel();

 private:
  void SetupUi();
  void RetranslateUi();

  // The widgets, from KxReversePagingDialog.ui.
  std::unique_ptr<Ui::KxReversePagingDialog> ui_;
};
