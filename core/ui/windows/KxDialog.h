#pragma once
// Base of every dialog: a result code and a modal protocol of its own. Open
// centres the dialog on the host window, disables the host while the dialog
// is shown modally and runs a nested message loop that the close ends.

#include "KxWindow.h"

class KxDialog : public KxWindow {
  Q_OBJECT

 public:
  // Result codes shared by the whole user interface.
  enum { Accepted = 1, Cancelled = 2 };

  KxDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  // Returns when the dialog has closed (at once when it is not modal); the
  // caller then reads Result.
  void Open() override;

  int Result = 0;

  // Where Open places a dialog of the given size over the given host
  // rectangle: each coordinate halved separately, negatives clamped to 0.
  static QPoint CentredPosition(LONG left, LONG top, LONG right, LONG bottom, int width, int height);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // A host was given, the dialog is not the host itself and its form asks
  // for a modality.
  bool IsShownModally() const;
  // The dialog conventions: no minimize or maximize button, fixed size.
  void AdjustDialogFlags();
  // Writes "创建\"%s\"窗口" with the window title.
  void LogCreated();
  // The form's sizes are made for the host's small dialog font. Where the
  // style and font in use need more room, the dialog grows to what its
  // layout needs (within the screen), so that no control is crushed.
  // FixFormSize: a fixed size; LimitFormSize: the initial and largest size.
  void FixFormSize(const QSize& formSize);
  void LimitFormSize(const QSize& formSize);

 private:
  // Set while Open runs the nested loop that this dialog's close must end.
  bool loopRunning_ = false;

  QSize FittedFormSize(const QSize& formSize) const;
};
