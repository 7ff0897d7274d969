#pragma once
// "拆销分页": single- or double-sided pages, and whether there are UV pages
// and how many faces they have. Answers live in memory only.

#include "windows/KxDialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class KxReversePagingDialog : public KxDialog {
  Q_OBJECT

 public:
  KxReversePagingDialog(HWND host, IKxCorelDRAWUI* owner,
                        QWidget* parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());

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

  QGroupBox* gb_PageFace = nullptr;
  QRadioButton* rbtn_SinglePageFace = nullptr;
  QRadioButton* rbtn_DoublePageFace = nullptr;
  QGroupBox* gb_UVPageFace = nullptr;
  QRadioButton* rbtn_SingleUVFace = nullptr;
  QRadioButton* rbtn_DoubleUVFace = nullptr;
  QPushButton* btn_OK = nullptr;
  QPushButton* btn_Cancel = nullptr;
};
