/*
 * Runs the update flow as a state machine on State: one button starts a check, a download or the
 * package run, depending on where the flow stands. Two worker threads owned by the dialog report
 * back through signals, and the dialog reads their results from the threads' getters when those
 * signals arrive. ShowIdle and ShowBusy switch between the message and the progress bar, and both
 * refit the form to the size taken from the .ui. While the dialog is hidden, a found update is
 * downloaded and the package offered without any click.
 */
#include "KxCheckUpdateDialog.h"

#include "KxCheckUpdateThread.h"
#include "KxDownloadPackageThread.h"
#include "ui_KxCheckUpdateDialog.h"

#include <shellapi.h>
#include <windows.h>

#include <QCoreApplication>

#include <cmath>
#include <strings.h>

using KxUI::Threads::KxCheckUpdateThread;
using KxUI::Threads::KxDownloadPackageThread;

const char* const KxCheckUpdateDialog::CurrentVersion = "2.0.0.4";

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("KxCheckUpdateDialog", text); }

}  // namespace

KxCheckUpdateDialog::KxCheckUpdateDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui_(std::make_unique<Ui::KxCheckUpdateDialog>()) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  ui_->l_CurrentVersion->setText(QString::fromLatin1(CurrentVersion));
  ui_->l_LastVersion->setText(QString());
  ShowIdle(NotChecked, QString(), "检查更新");

  connect(ui_->btn_Close, &QPushButton::clicked, this, &KxCheckUpdateDialog::OnClose);
  connect(ui_->btn_Update, &QPushButton::clicked, this, &KxCheckUpdateDialog::OnUpdate);

  checkThread_ = new KxCheckUpdateThread(this);
  connect(checkThread_, &KxCheckUpdateThread::CheckUpdateSuccess, this, &KxCheckUpdateDialog::OnCheckUpdateSuccess);
  connect(checkThread_, &KxCheckUpdateThread::CheckUpdateFailed, this, &KxCheckUpdateDialog::OnCheckUpdateFailed);

  downloadThread_ = new KxDownloadPackageThread(this);
  connect(downloadThread_, &KxDownloadPackageThread::DownloadPackageSuccess, this,
          &KxCheckUpdateDialog::OnDownloadPackageSuccess);
  connect(downloadThread_, &KxDownloadPackageThread::DownloadPackageFailed, this,
          &KxCheckUpdateDialog::OnDownloadPackageFailed);
  connect(downloadThread_, &KxDownloadPackageThread::DownloadPackageProgress, this,
          &KxCheckUpdateDialog::OnDownloadPackageProgress);
}

// Stops both workers before their parent dialog deletes them.
KxCheckUpdateDialog::~KxCheckUpdateDialog() {
  checkThread_->Stop();
  downloadThread_->Stop();
}

void KxCheckUpdateDialog::SetupUi() {
  ui_->setupUi(this);
  // Taken right after setupUi, before any text changes, so every refit returns to the size the
  // form was drawn at.
  formSize_ = size();
}

void KxCheckUpdateDialog::RetranslateUi() { ui_->retranslateUi(this); }

void KxCheckUpdateDialog::ShowIdle(int state, const QString& message, const char* buttonText) {
  State = state;
  ui_->pb_UpdatProgress->hide();
  ui_->l_Message->setText(message);
  ui_->l_Message->show();
  ui_->btn_Update->setText(Tr(buttonText));
  ui_->btn_Update->setEnabled(true);
  FixFormSize(formSize_);
}

void KxCheckUpdateDialog::ShowBusy(int state, int maximum, const char* buttonText) {
  State = state;
  ui_->pb_UpdatProgress->setMaximum(maximum);
  ui_->pb_UpdatProgress->show();
  ui_->l_Message->hide();
  ui_->l_Message->setText(QString());
  ui_->btn_Update->setText(Tr(buttonText));
  ui_->btn_Update->setEnabled(false);
  FixFormSize(formSize_);
}

void KxCheckUpdateDialog::StartCheck() {
  ui_->l_LastVersion->setText(QString());
  // A maximum of 0 turns the bar into a busy indicator with no percentage while the check runs.
  ShowBusy(Checking, 0, "正在检查更新");

  // The last run has delivered its result but may still be winding down: a
  // start while it runs would be ignored and leave the dialog checking.
  checkThread_->wait(KxUI::Threads::KxWorkerThread::kStopWaitMs);
  // Clearing every result of the last run keeps a failed check from leaving an old version, URL or
  // file name to be read.
  checkThread_->SetNeedUpgrade(false);
  checkThread_->SetFileName(nullptr);
  checkThread_->SetLastVersion(nullptr);
  checkThread_->SetLastVersionName(nullptr);
  checkThread_->SetPackageUrl(nullptr);
  checkThread_->SetProductCode(nullptr);
  checkThread_->SetUpgradeInfo(nullptr);
  hasLastVersion_ = false;
  lastVersion_.clear();

  checkThread_->start(QThread::InheritPriority);
}

void KxCheckUpdateDialog::OnCheckUpdateSuccess() {
  const char* lastVersion = checkThread_->GetLastVersion();
  // The version is copied now, so IsUpToDate does not depend on what the thread holds later.
  hasLastVersion_ = lastVersion != nullptr;
  lastVersion_ = lastVersion ? lastVersion : "";

  if (checkThread_->GetNeedUpgrade()) {
    ui_->l_LastVersion->setText(QString::fromLocal8Bit(lastVersion_.c_str()));
    ShowIdle(UpdateFound, QString(), "下载更新文件");
    // Hidden means a background check, so the download starts by itself.
    if (testAttribute(Qt::WA_WState_Hidden)) StartDownload();
  } else {
    ui_->l_LastVersion->setText(Tr("您已经是最新版本!"));
    ShowIdle(UpToDate, QString(), "检查更新");
  }
}

void KxCheckUpdateDialog::OnCheckUpdateFailed(QString message) {
  ui_->l_LastVersion->setText(QString());
  ShowIdle(CheckFailed, message, "重新检查更新");
}

void KxCheckUpdateDialog::StartDownload() {
  ShowBusy(Downloading, 100, "正在下载更新");
  // The same wait as in StartCheck, so a download that is still winding down does not swallow the
  // new start.
  downloadThread_->wait(KxUI::Threads::KxWorkerThread::kStopWaitMs);
  // The download takes the file name, URL and product code from the last check.
  downloadThread_->SetFileName(checkThread_->GetFileName());
  downloadThread_->SetPackageUrl(checkThread_->GetPackageUrl());
  downloadThread_->SetProductCode(checkThread_->GetProductCode());
  downloadThread_->SetLocalPath(nullptr);
  downloadThread_->start(QThread::InheritPriority);
}

void KxCheckUpdateDialog::OnDownloadPackageProgress(double totalSize, double downloadSize) {
  // An unknown total switches the bar to the busy indicator, and the first known total switches it
  // back to 100. Example: 2.5 of 10 gives 25.
  if (totalSize <= 0) {
    if (ui_->pb_UpdatProgress->maximum() == 100) ui_->pb_UpdatProgress->setMaximum(0);
    return;
  }
  if (ui_->pb_UpdatProgress->maximum() == 0) ui_->pb_UpdatProgress->setMaximum(100);
  ui_->pb_UpdatProgress->setValue(int(std::trunc(downloadSize * 100 / totalSize)));
}

void KxCheckUpdateDialog::OnDownloadPackageSuccess() {
  ShowIdle(PackageReady, QString(), "执行更新");
  if (testAttribute(Qt::WA_WState_Hidden)) RunPackage();
}

void KxCheckUpdateDialog::OnDownloadPackageFailed(QString message) {
  ShowIdle(DownloadFailed, message, "重新下载更新");
}

void KxCheckUpdateDialog::RunPackage() {
  const char* localPath = downloadThread_->GetLocalPath();
  // Without a downloaded file, nothing is asked and nothing is run.
  if (!localPath) return;

  const char* lastVersion = checkThread_->GetLastVersion();
  const char* upgradeInfo = checkThread_->GetUpgradeInfo();
  // A missing version or missing upgrade text becomes an empty part of the question.
  std::string question = "Fennick";
  question += lastVersion ? lastVersion : "";
  question += " 更新内容:\r\n";
  question += upgradeInfo ? upgradeInfo : "";
  question +=
      "\r\n\r\n点击\"是\"将执行更新程序, 并自动关闭CorelDRAW.\r\n"
      "点击\"否\"取消执行更新程序.";

  // While the dialog is hidden, the question is owned by the host window, since the dialog shows
  // no window of its own.
  HWND boxOwner = testAttribute(Qt::WA_WState_Hidden) ? host_ : NativeWindow();
  // Only a Yes starts the package, with the /S argument.
  if (MessageBoxA(boxOwner, question.c_str(), "确认执行更新", MB_ICONQUESTION | MB_YESNO) == IDYES)
    ShellExecuteA(nullptr, "open", localPath, "/S", nullptr, SW_SHOWNORMAL);
}

bool KxCheckUpdateDialog::IsUpToDate() const {
  // No version, or an empty one, counts as up to date; otherwise the versions compare without
  // regard to case, so any different string, older or newer, means not up to date.
  if (!hasLastVersion_ || lastVersion_.empty()) return true;
  return strcasecmp(lastVersion_.c_str(), CurrentVersion) == 0;
}

void KxCheckUpdateDialog::OnClose() {
  Result = Cancelled;
  close();
}

void KxCheckUpdateDialog::OnUpdate() {
  // Checking and Downloading fall to the default and do nothing; the button is disabled in those
  // states anyway.
  switch (State) {
    case NotChecked:
    case CheckFailed:
    case UpToDate: StartCheck(); break;
    case UpdateFound:
    case DownloadFailed: StartDownload(); break;
    case PackageReady: RunPackage(); break;
    default: break;
  }
}
