#include "KxCheckUpdateDialog.h"

#include "DialogForm.h"
#include "KxCheckUpdateThread.h"
#include "KxDownloadPackageThread.h"

#include <shellapi.h>
#include <windows.h>

#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <strings.h>

using KxUI::Threads::KxCheckUpdateThread;
using KxUI::Threads::KxDownloadPackageThread;

const char* const KxCheckUpdateDialog::CurrentVersion = "2.0.0.4";

namespace {

// The form's size, made for the host's dialog font (see FixFormSize).
const QSize kFormSize(400, 130);

QString Tr(const char* text) {
  return QCoreApplication::translate("KxCheckUpdateDialog", text);
}

}  // namespace

KxCheckUpdateDialog::KxCheckUpdateDialog(HWND host, IKxCorelDRAWUI* owner,
                                         QWidget* parent,
                                         Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  l_CurrentVersion->setText(QString::fromLatin1(CurrentVersion));
  l_LastVersion->setText(QString());
  ShowIdle(NotChecked, QString(), "检查更新");

  connect(btn_Close, &QPushButton::clicked, this, &KxCheckUpdateDialog::OnClose);
  connect(btn_Update, &QPushButton::clicked, this,
          &KxCheckUpdateDialog::OnUpdate);

  checkThread_ = new KxCheckUpdateThread(this);
  connect(checkThread_, &KxCheckUpdateThread::CheckUpdateSuccess, this,
          &KxCheckUpdateDialog::OnCheckUpdateSuccess);
  connect(checkThread_, &KxCheckUpdateThread::CheckUpdateFailed, this,
          &KxCheckUpdateDialog::OnCheckUpdateFailed);

  downloadThread_ = new KxDownloadPackageThread(this);
  connect(downloadThread_, &KxDownloadPackageThread::DownloadPackageSuccess,
          this, &KxCheckUpdateDialog::OnDownloadPackageSuccess);
  connect(downloadThread_, &KxDownloadPackageThread::DownloadPackageFailed,
          this, &KxCheckUpdateDialog::OnDownloadPackageFailed);
  connect(downloadThread_, &KxDownloadPackageThread::DownloadPackageProgress,
          this, &KxCheckUpdateDialog::OnDownloadPackageProgress);
}

KxCheckUpdateDialog::~KxCheckUpdateDialog() {
  checkThread_->Stop();
  downloadThread_->Stop();
}

void KxCheckUpdateDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxCheckUpdateDialog");
  setWindowModality(Qt::ApplicationModal);

  auto* gridLayout = MakeGrid(this, "gridLayout");

  l_ProductName = Named(new QLabel(this), "l_ProductName");
  QFont font = l_ProductName->font();
  font.setPointSize(18);
  l_ProductName->setFont(font);
  l_ProductName->setAlignment(Qt::AlignCenter);
  gridLayout->addWidget(l_ProductName, 0, 0, 1, 2);

  l_CurrentVersionT = Named(new QLabel(this), "l_CurrentVersionT");
  l_CurrentVersionT->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  l_CurrentVersion = Named(new QLabel(this), "l_CurrentVersion");
  gridLayout->addWidget(l_CurrentVersionT, 1, 0);
  gridLayout->addWidget(l_CurrentVersion, 1, 1);

  l_LastVersionT = Named(new QLabel(this), "l_LastVersionT");
  l_LastVersion = Named(new QLabel(this), "l_LastVersion");
  gridLayout->addWidget(l_LastVersionT, 2, 0);
  gridLayout->addWidget(l_LastVersion, 2, 1);

  auto* horizontalLayout = Named(new QHBoxLayout(), "horizontalLayout");
  horizontalLayout->setSpacing(6);
  pb_UpdatProgress = Named(new QProgressBar(this), "pb_UpdatProgress");
  pb_UpdatProgress->setAlignment(Qt::AlignCenter);
  l_Message = Named(new QLabel(this), "l_Message");
  l_Message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  l_Message->setStyleSheet("color: rgb(255, 0, 0);");
  btn_Update = Named(new QPushButton(this), "btn_Update");
  btn_Close = Named(new QPushButton(this), "btn_Close");
  horizontalLayout->addWidget(pb_UpdatProgress);
  horizontalLayout->addWidget(l_Message);
  horizontalLayout->addWidget(btn_Update);
  horizontalLayout->addWidget(btn_Close);
  gridLayout->addLayout(horizontalLayout, 3, 0, 1, 2);

  RetranslateUi();
}

void KxCheckUpdateDialog::RetranslateUi() {
  setWindowTitle(Tr("检查更新"));
  l_ProductName->setText(Tr("CorelDRAWFennick - Tulvane"));
  l_CurrentVersionT->setText(Tr("当前版本："));
  l_CurrentVersion->setText(Tr("[CurrentVersion]"));
  l_LastVersionT->setText(Tr("最新版本："));
  l_LastVersion->setText(Tr("[LastVersion]"));
  l_Message->setText(Tr("[Error]"));
  btn_Update->setText(Tr("检查更新"));
  btn_Close->setText(Tr("关闭"));
}

void KxCheckUpdateDialog::ShowIdle(int state, const QString& message,
                                   const char* buttonText) {
  State = state;
  pb_UpdatProgress->hide();
  l_Message->setText(message);
  l_Message->show();
  btn_Update->setText(Tr(buttonText));
  btn_Update->setEnabled(true);
  FixFormSize(kFormSize);
}

void KxCheckUpdateDialog::ShowBusy(int state, int maximum,
                                   const char* buttonText) {
  State = state;
  pb_UpdatProgress->setMaximum(maximum);
  pb_UpdatProgress->show();
  l_Message->hide();
  l_Message->setText(QString());
  btn_Update->setText(Tr(buttonText));
  btn_Update->setEnabled(false);
  FixFormSize(kFormSize);
}

void KxCheckUpdateDialog::StartCheck() {
  l_LastVersion->setText(QString());
  ShowBusy(Checking, 0, "正在检查更新");

  // The last run has delivered its result but may still be winding down: a
  // start while it runs would be ignored and leave the dialog checking.
  checkThread_->wait(KxUI::Threads::KxWorkerThread::kStopWaitMs);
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
  hasLastVersion_ = lastVersion != nullptr;
  lastVersion_ = lastVersion ? lastVersion : "";

  if (checkThread_->GetNeedUpgrade()) {
    l_LastVersion->setText(QString::fromLocal8Bit(lastVersion_.c_str()));
    ShowIdle(UpdateFound, QString(), "下载更新文件");
    if (testAttribute(Qt::WA_WState_Hidden)) StartDownload();
  } else {
    l_LastVersion->setText(Tr("您已经是最新版本!"));
    ShowIdle(UpToDate, QString(), "检查更新");
  }
}

void KxCheckUpdateDialog::OnCheckUpdateFailed(QString message) {
  l_LastVersion->setText(QString());
  ShowIdle(CheckFailed, message, "重新检查更新");
}

void KxCheckUpdateDialog::StartDownload() {
  ShowBusy(Downloading, 100, "正在下载更新");
  downloadThread_->wait(KxUI::Threads::KxWorkerThread::kStopWaitMs);
  downloadThread_->SetFileName(checkThread_->GetFileName());
  downloadThread_->SetPackageUrl(checkThread_->GetPackageUrl());
  downloadThread_->SetProductCode(checkThread_->GetProductCode());
  downloadThread_->SetLocalPath(nullptr);
  downloadThread_->start(QThread::InheritPriority);
}

void KxCheckUpdateDialog::OnDownloadPackageProgress(double totalSize,
                                                    double downloadSize) {
  if (totalSize <= 0) {
    if (pb_UpdatProgress->maximum() == 100) pb_UpdatProgress->setMaximum(0);
    return;
  }
  if (pb_UpdatProgress->maximum() == 0) pb_UpdatProgress->setMaximum(100);
  pb_UpdatProgress->setValue(int(std::trunc(downloadSize * 100 / totalSize)));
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
  if (!localPath) return;

  const char* lastVersion = checkThread_->GetLastVersion();
  const char* upgradeInfo = checkThread_->GetUpgradeInfo();
  std::string question = "Fennick";
  question += lastVersion ? lastVersion : "";
  question += " 更新内容:\r\n";
  question += upgradeInfo ? upgradeInfo : "";
  question +=
      "\r\n\r\n点击\"是\"将执行更新程序, 并自动关闭CorelDRAW.\r\n"
      "点击\"否\"取消执行更新程序.";

  HWND boxOwner = testAttribute(Qt::WA_WState_Hidden) ? host_ : NativeWindow();
  if (MessageBoxA(boxOwner, question.c_str(), "确认执行更新",
                  MB_ICONQUESTION | MB_YESNO) == IDYES)
    ShellExecuteA(nullptr, "open", localPath, "/S", nullptr, SW_SHOWNORMAL);
}

bool KxCheckUpdateDialog::IsUpToDate() const {
  if (!hasLastVersion_ || lastVersion_.empty()) return true;
  return strcasecmp(lastVersion_.c_str(), CurrentVersion) == 0;
}

void KxCheckUpdateDialog::OnClose() {
  Result = Cancelled;
  close();
}

void KxCheckUpdateDialog::OnUpdate() {
  switch (State) {
    case NotChecked:
    case CheckFailed:
    case UpToDate:
      StartCheck();
      break;
    case UpdateFound:
    case DownloadFailed:
      StartDownload();
      break;
    case PackageReady:
      RunPackage();
      break;
    default:
      break;
  }
}
