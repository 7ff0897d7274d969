#pragma once
// Base of every window of the core: a top-level Qt widget owned (in the
// Windows sense) by the host's main window, logging its life cycle through
// the UI facade.

#include <kxplatform/WinTypes.h>

#include <QWidget>

#include <string>

class IKxCorelDRAWUI;

class KxWindow : public QWidget {
  Q_OBJECT

 public:
  KxWindow(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxWindow() override;

  // Shows the window and makes the host window its owner.
  virtual void Open();

  HWND GetHostWindow() const { return host_; }
  IKxCorelDRAWUI* GetOwner() const { return owner_; }

 signals:
  void shown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // Writes one debug line with the window title put between the two parts.
  void LogWithTitle(const wchar_t* before, const wchar_t* after);
  // The window's own handle in the window manager.
  HWND NativeWindow() const;

  HWND host_;
  IKxCorelDRAWUI* owner_;

 private:
  wchar_t logBuffer_[260] = {};
  // Off Windows a Qt window has no handle of the window manager: the widget
  // gets a stand-in window of its own, made on first use.
  mutable HWND standInWindow_ = nullptr;
};
