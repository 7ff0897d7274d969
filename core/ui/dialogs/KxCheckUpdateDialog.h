#pragma once
// "检查更新": checks for a newer version, downloads the package and runs it.
// Also works hidden: the start-up check downloads an update by itself and
// then asks, over the host window, whether to run it.

#include "windows/KxDialog.h"

#include <QString>

#include <memory>
#include <string>

namespace Ui {
class KxCheckUpdateDialog;
}

namespace KxUI {
namespace Threads {
class KxCheckUpdateThread;
class KxDownloadPackageThread;
}  // namespace Threads
}  // namespace KxUI

class KxCheckUpdateDialog : public KxDialog {
  Q_OBJECT

 public:
  // Where the dialog stands.
  enum {
    NotChecked = 0,
    Checking = 1,
    CheckFailed = 2,
    UpToDate = 3,
    UpdateFound = 4,
    Downloading = 5,
    DownloadFailed = 6,
    PackageReady = 7,
  };
  static const char* const CurrentVersion;

  KxCheckUpdateDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                      Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxCheckUpdateDialog() override;

  void StartCheck();
  void StartDownload();
  void RunPackage();
  // The update gate: false only once a finished check named another version.
  bool IsUpToDate() const;

  int State = NotChecked;

  KxUI::Threads::KxCheckUpdateThread* GetCheckThread() const { return checkThread_; }
  KxUI::Threads::KxDownloadPackageThread* GetDownloadThread() const { return downloadThread_; }

 public slots:
  void OnClose();
  void OnCheckUpdateSuccess();
  void OnCheckUpdateFailed(QString message);
  void OnDownloadPackageSuccess();
  void OnDownloadPackageFailed(QString message);
  void OnDownloadPackageProgress(double totalSize, double downloadSize);

 private slots:
  void OnUpdate();

 private:
  void SetupUi();
  void RetranslateUi();
  // The idle look of a state: bar hidden, message shown with the text.
  // Both fit the dialog to its texts, so set the others first.
  void ShowIdle(int state, const QString& message, const char* buttonText);
  void ShowBusy(int state, int maximum, const char* buttonText);

  KxUI::Threads::KxCheckUpdateThread* checkThread_ = nullptr;
  KxUI::Threads::KxDownloadPackageThread* downloadThread_ = nullptr;
  // LastVersion of the last successful check, taken when its signal arrived.
  bool hasLastVersion_ = false;
  std::string lastVersion_;

  // The form's size as the .ui draws it, made for the host's dialog font
  // (see FixFormSize).
  QSize formSize_;
  // The widgets, from KxCheckUpdateDialog.ui.
  std::unique_ptr<Ui::KxCheckUpdateDialog> ui_;
};
