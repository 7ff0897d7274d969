#pragma once
// The installer's window: which CorelDRAW X4 and X6 it serves, whether the
// plug-in is installed in each, and the install and uninstall runs.
#include <QMainWindow>

#include <memory>

class QLineEdit;

namespace Ui {
class ZaRovavozInitClass;
}

class ZaRovavozInit : public QMainWindow {
  Q_OBJECT

 public:
  explicit ZaRovavozInit(QWidget* parent = nullptr);
  ~ZaRovavozInit() override;

  // The install kinds found (1 X4, 2 X6 32-bit, 4 X6 64-bit); 2 and 4 never together.
  int installKinds = 0;

  bool UpdateInstallState(QString cdrExe, int kind);
  // Exit codes: 0 when the run finished, 1 when a silent run stopped at a
  // declined question, 2 when a selected installation failed.
  int InstallPlugins(bool silent);
  int UninstallPlugins(bool silent);
  // True when no instance of the executable runs any more, every one having
  // been answered Yes and ended.
  bool CloseRunningCorelDRAW(QString exePath, const char* displayName);

 public slots:
  void OnCorelDRAWFound(QString cdrExe, int iVersion = 0);
  void GetCDRPath();
  void GetCDRPathX6();
  void OnInstallPlugins();
  void OnUninstallPlugins();
  void OnCheckChange();

 private:
  void DiscoverInstallations();
  void ChooseExecutable(QLineEdit* pathField, int version);
  int RunSelected(bool silent, bool install);
  // The X6 run's install kind: 2 or 4 by what was found.
  int X6Kind() const;

  // The window's widgets, from ZaRovavozInit.ui.
  std::unique_ptr<Ui::ZaRovavozInitClass> ui;
};
