// The update dialog: its states and their looks, the download progress, and
// the silent flow at start-up against a fake update service.

#include "FacadeFixture.h"
#include "KxCheckUpdateThread.h"
#include "KxFakePrintService.h"
#include "dialogs/KxCheckUpdateDialog.h"

#include <kxplatform/ScriptedDialogs.h>
#include <kxplatform/ShellRecord.h>

#include <windows.h>

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <json/value.h>

namespace {

using UiTest::Child;
using UiTest::WhenShown;

// The fixture adds a fake update service and scripted message boxes, which record every box
// request and answer the expected ones.
class UpdateDialogTest : public FacadeFixture {
 protected:
  // The service's answer that a newer package exists.
  void ScriptUpdate(const char* code = "KxC_SOFT_NEEDUPGRADE", const char* version = "2.0.1.0") {
    Json::Value content;
    content["FileName"] = "KxSetup.exe";
    content["LastVersion"] = version;
    content["LastVersionName"] = "春季版";
    content["PackageUrl"] = service.UrlOf("/packages/KxSetup.exe");
    content["ProductCode"] = "KxC_STD_External";
    content["UpgradeInfo"] = "修复出血计算";
    service.Script("KxC.Soft.CheckUpdate", kxtest::KxFakeAnswer::Envelope(1, nullptr, content, code));
    service.Serve("/packages/KxSetup.exe",
                  kxtest::KxFakeAnswer::Text(200, "MZ" + std::string(3998, 'P'), "application/octet-stream"));
    env.Set("KX_UPDATE_API_URL", service.BaseUrl());
  }

  static QLabel* Message(QWidget* d) { return Child<QLabel>(d, "l_Message"); }
  static QLabel* LastVersion(QWidget* d) { return Child<QLabel>(d, "l_LastVersion"); }
  static QPushButton* UpdateButton(QWidget* d) { return Child<QPushButton>(d, "btn_Update"); }
  static QProgressBar* Bar(QWidget* d) { return Child<QProgressBar>(d, "pb_UpdatProgress"); }

  kxtest::KxFakePrintService service;
  kx::test::ScriptedDialogs boxes;
};

TEST_F(UpdateDialogTest, StatesShowTheirTextsAndButtons) {
  StartFacade(false);
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  // While the check runs, the button is disabled and a bar maximum of 0 shows the bar as busy.
  EXPECT_EQ(d->State, KxCheckUpdateDialog::Checking);
  EXPECT_EQ(UpdateButton(d)->text(), "正在检查更新");
  EXPECT_FALSE(UpdateButton(d)->isEnabled());
  EXPECT_EQ(Bar(d)->maximum(), 0);
  // No update URL is set yet, so this first check fails with the network error checked below.
  WaitForUpdateThreadsIdle();

  // No service: the network error and a retry.
  EXPECT_EQ(d->State, KxCheckUpdateDialog::CheckFailed);
  EXPECT_EQ(Message(d)->text(), "检查更新时发生网络错误 #3");
  EXPECT_EQ(UpdateButton(d)->text(), "重新检查更新");
  EXPECT_TRUE(UpdateButton(d)->isEnabled());
  EXPECT_TRUE(Bar(d)->isHidden());
  EXPECT_EQ(Child<QLabel>(d, "l_CurrentVersion")->text(), "2.0.0.4");

  // A service that knows of no newer package.
  service.Script("KxC.Soft.CheckUpdate", kxtest::KxFakeAnswer::Envelope(1, nullptr, Json::Value(), "KxC_SOFT_NEWEST"));
  env.Set("KX_UPDATE_API_URL", service.BaseUrl());
  // WhenShown runs this when the dialog shows: it starts a new check, waits until the check has
  // ended and closes the dialog.
  WhenShown("KxCheckUpdateDialog", [&](QWidget* w) {
    UpdateButton(w)->click();
    UiTest::WaitFor([d]() { return d->State != KxCheckUpdateDialog::Checking; });
    w->close();
  });
  EXPECT_EQ(facade->ShowCheckUpdateDialog(), 2);
  EXPECT_EQ(d->State, KxCheckUpdateDialog::UpToDate);
  EXPECT_EQ(LastVersion(d)->text(), "您已经是最新版本!");
  EXPECT_EQ(UpdateButton(d)->text(), "检查更新");
  EXPECT_TRUE(Message(d)->text().isEmpty());
  EXPECT_TRUE(facade->IsUpToDate());
}

TEST_F(UpdateDialogTest, ProgressShowsPercentOrBusy) {
  StartFacade();
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  // Setting the maximum to 100 first makes the switch to 0 in the first step visible.
  Bar(d)->setMaximum(100);
  struct Step {
    double total, received;
    int maximum, value;
  };
  // A total of 0 or below means busy, and the value is not checked then. Otherwise received/total
  // is truncated: 1500/4000 gives 37, and 2/3 gives 66.
  const Step steps[] = {
      {0, 500, 0, -1},        // unknown total: busy
      {4000, 1500, 100, 37},  // 37.5 truncated
      {-1, 2000, 0, -1},      // unknown again: busy
      {3, 2, 100, 66},
  };
  for (const Step& s : steps) {
    d->OnDownloadPackageProgress(s.total, s.received);
    EXPECT_EQ(Bar(d)->maximum(), s.maximum) << s.total;
    if (s.value >= 0) {
      EXPECT_EQ(Bar(d)->value(), s.value) << s.total;
    }
  }
}

TEST_F(UpdateDialogTest, SilentStartUpDownloadsThenAsksAndRuns) {
  ScriptUpdate();
  // The expected text carries LastVersion and, after a CRLF, the UpgradeInfo of ScriptUpdate; the
  // scripted answer is yes.
  boxes.ExpectMessageBox(L"确认执行更新", L"Fennick2.0.1.0 更新内容:\r\n修复出血计算", IDYES);
  kx::test::ClearShellCalls();
  StartFacade(false);
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  // The download and the question both happen at start-up with no user action; the test waits
  // until the package is ready and the scripted answer has been used.
  ASSERT_TRUE(UiTest::WaitFor([d]() { return d->State == KxCheckUpdateDialog::PackageReady; }));
  ASSERT_TRUE(UiTest::WaitFor([this]() { return boxes.PendingExpectations() == 0; }));
  EXPECT_FALSE(d->isVisible()) << "the dialog itself never shows";
  EXPECT_TRUE(boxes.Failures().empty());
  EXPECT_FALSE(facade->IsUpToDate());

  const auto requests = boxes.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].text.find(L"点击\"是\"将执行更新程序"), std::wstring::npos);
  // The question must use both the question icon and the yes/no buttons.
  EXPECT_EQ(requests[0].flags & (MB_ICONQUESTION | MB_YESNO), unsigned(MB_ICONQUESTION | MB_YESNO));

  const auto calls = kx::test::ShellCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].verb, L"open");
  // The downloaded package is opened with "/S" in a normal window, once.
  EXPECT_EQ(calls[0].parameters, L"/S");
  EXPECT_EQ(calls[0].showCommand, SW_SHOWNORMAL);
  const QString package = QString::fromStdWString(calls[0].file);
  EXPECT_TRUE(package.endsWith("KxSetup.exe"));
  EXPECT_EQ(QFile(package).size(), 4000);

  // A newer version known: gated operations open the update dialog, which
  // now offers to run the package, and refuse.
  LogIn();
  QString buttonText;
  WhenShown("KxCheckUpdateDialog", [&](QWidget* w) {
    buttonText = UpdateButton(w)->text();
    Child<QPushButton>(w, "btn_Close")->click();
  });
  EXPECT_EQ(facade->ShowBleedDialog(false), 2);
  EXPECT_EQ(buttonText, "执行更新");
  EXPECT_EQ(facade->bleedDialog_, nullptr);
}

TEST_F(UpdateDialogTest, AnsweringNoRunsNothingAndTheButtonAsksAgain) {
  ScriptUpdate();
  // The answer is no, so nothing may be opened and the state stays PackageReady.
  boxes.ExpectMessageBox(L"确认执行更新", L"", IDNO);
  kx::test::ClearShellCalls();
  StartFacade(false);
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  ASSERT_TRUE(UiTest::WaitFor([this]() { return boxes.PendingExpectations() == 0; }));
  EXPECT_EQ(d->State, KxCheckUpdateDialog::PackageReady);
  EXPECT_TRUE(kx::test::ShellCalls().empty());

  // Clicking the button in the dialog asks the question again; this time the answer is yes, which
  // leads to exactly one shell call.
  boxes.ExpectMessageBox(L"确认执行更新", L"", IDYES);
  WhenShown("KxCheckUpdateDialog", [&](QWidget* w) {
    UpdateButton(w)->click();
    w->close();
  });
  facade->ShowCheckUpdateDialog();
  EXPECT_EQ(kx::test::ShellCalls().size(), 1u);
  EXPECT_EQ(d->State, KxCheckUpdateDialog::PackageReady);
  EXPECT_TRUE(boxes.Failures().empty());
}

TEST_F(UpdateDialogTest, ACheckStartedInTheOpenDialogDoesNotDownloadByItself) {
  StartFacade();
  // Scripted after start-up, so only the check started from the button sees the newer package.
  ScriptUpdate();
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  WhenShown("KxCheckUpdateDialog", [&](QWidget* w) {
    UpdateButton(w)->click();
    UiTest::WaitFor([d]() { return d->State != KxCheckUpdateDialog::Checking; });
    EXPECT_EQ(d->State, KxCheckUpdateDialog::UpdateFound);
    EXPECT_EQ(LastVersion(w)->text(), "2.0.1.0");
    // A check started by the user stops at UpdateFound; the download waits for a second click.
    EXPECT_EQ(UpdateButton(w)->text(), "下载更新文件");
    // The user starts the download; it ends with the package ready.
    UpdateButton(w)->click();
    EXPECT_EQ(UpdateButton(w)->text(), "正在下载更新");
    UiTest::WaitFor([d]() { return d->State != KxCheckUpdateDialog::Downloading; });
    w->close();
  });
  facade->ShowCheckUpdateDialog();
  EXPECT_EQ(d->State, KxCheckUpdateDialog::PackageReady);
  EXPECT_EQ(UpdateButton(d)->text(), "执行更新");
  EXPECT_TRUE(boxes.Requests().empty()) << "no question while the user drives";
}

// Only a package shown whole and with an executable's header is offered:
// one whose end was only the connection closing, or a page sent as 200,
// fails the download with its reason, and nothing is asked or run.
TEST_F(UpdateDialogTest, AnUnprovenPackageIsNeverOffered) {
  // The unframed answer ends by closing the connection and sends no length; the other row sends an
  // HTML page with status 200.
  kxtest::KxFakeAnswer unframed =
      kxtest::KxFakeAnswer::Text(200, "MZ" + std::string(3998, 'P'), "application/octet-stream");
  unframed.delivery = kxtest::KxFakeAnswer::Delivery::Unframed;
  const struct {
    const char* name;
    kxtest::KxFakeAnswer package;
    const char* message;
  } rows[] = {
      {"closed without a length", unframed, "下载安装包失败, 未知原因 18."},
      {"a page", kxtest::KxFakeAnswer::Text(200, "<html><body>Gateway Timeout</body></html>"),
       "下载安装包失败, 未知原因 8."},
  };
  for (const auto& row : rows) {
    ScriptUpdate();
    service.Serve("/packages/KxSetup.exe", row.package);
    kx::test::ClearShellCalls();
    StartFacade(false);
    KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
    ASSERT_TRUE(UiTest::WaitFor([d]() { return d->State == KxCheckUpdateDialog::DownloadFailed; })) << row.name;
    WaitForUpdateThreadsIdle();
    EXPECT_EQ(Message(d)->text(), QString::fromUtf8(row.message)) << row.name;
    EXPECT_EQ(UpdateButton(d)->text(), "重新下载更新") << row.name;
    EXPECT_TRUE(boxes.Requests().empty()) << row.name << ": nothing asked";
    EXPECT_TRUE(kx::test::ShellCalls().empty()) << row.name << ": nothing run";
    // Each row ends its facade, so the next row's start-up check runs afresh.
    facade.reset();
  }
}

// A service that stops sending ends the check and the download within the
// bound (here 1 s) with the reason shown, and the user can try again.
TEST_F(UpdateDialogTest, StalledCheckAndDownloadEndAndCanBeRetried) {
  // The stall bound is 1 s, while the check's answer is delayed by 30 s, so the check fails on the
  // bound.
  env.Set("KX_TRANSFER_STALL_SECONDS", "1");
  kxtest::KxFakeAnswer silentCheck = kxtest::KxFakeAnswer::Envelope(1);
  silentCheck.delayMs = 30000;
  service.Script("KxC.Soft.CheckUpdate", silentCheck);
  env.Set("KX_UPDATE_API_URL", service.BaseUrl());
  StartFacade(false);
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  ASSERT_TRUE(UiTest::WaitFor([d]() { return d->State == KxCheckUpdateDialog::CheckFailed; }));
  EXPECT_TRUE(Message(d)->text().startsWith(QString::fromUtf8("网络传输出错: Operation too slow")))
      << Message(d)->text().toStdString();
  EXPECT_EQ(UpdateButton(d)->text(), "重新检查更新");
  EXPECT_TRUE(UpdateButton(d)->isEnabled());

  // Checked again: a newer package, whose download then stalls mid-way.
  ScriptUpdate();
  kxtest::KxFakeAnswer halted =
      kxtest::KxFakeAnswer::Text(200, "MZ" + std::string(3998, 'P'), "application/octet-stream");
  // The first 1000 bytes arrive, then 30 s of silence, which trips the 1 s bound during the
  // download.
  halted.delivery = kxtest::KxFakeAnswer::Delivery::Pieces;
  halted.pieceBytes = 1000;
  halted.pieceDelayMs = 30000;
  service.Serve("/packages/KxSetup.exe", halted);
  WhenShown("KxCheckUpdateDialog", [&](QWidget* w) {
    UpdateButton(w)->click();
    UiTest::WaitFor([d]() { return d->State == KxCheckUpdateDialog::UpdateFound; });
    UpdateButton(w)->click();
    UiTest::WaitFor([d]() { return d->State != KxCheckUpdateDialog::Downloading; });
    w->close();
  });
  facade->ShowCheckUpdateDialog();
  EXPECT_EQ(d->State, KxCheckUpdateDialog::DownloadFailed);
  EXPECT_EQ(Message(d)->text(), QString::fromUtf8("下载安装包失败, 未知原因 28."));
  EXPECT_EQ(UpdateButton(d)->text(), "重新下载更新");
  EXPECT_TRUE(UpdateButton(d)->isEnabled());

  // The service sends the package again: the retry brings it.
  service.Serve("/packages/KxSetup.exe",
                kxtest::KxFakeAnswer::Text(200, "MZ" + std::string(3998, 'P'), "application/octet-stream"));
  WhenShown("KxCheckUpdateDialog", [&](QWidget* w) {
    UpdateButton(w)->click();
    UiTest::WaitFor([d]() { return d->State != KxCheckUpdateDialog::Downloading; });
    w->close();
  });
  facade->ShowCheckUpdateDialog();
  EXPECT_EQ(d->State, KxCheckUpdateDialog::PackageReady);
}

TEST_F(UpdateDialogTest, UpgradeCodeNamingTheRunningVersionStillPasses) {
  // A lower-case code naming the running version still leads to a download and the question, yet
  // the facade counts itself up to date.
  ScriptUpdate("kxc_soft_needupgrade", "2.0.0.4");
  boxes.ExpectMessageBox(L"确认执行更新", L"", IDNO);
  StartFacade(false);
  KxCheckUpdateDialog* d = facade->GetCheckUpdateDialog();
  ASSERT_TRUE(UiTest::WaitFor([d]() { return d->State == KxCheckUpdateDialog::PackageReady; }));
  EXPECT_TRUE(facade->IsUpToDate());
}

// Unloading while the start-up check waits on a slow service: the check is
// asked to stop and gives up by itself, ending its run with the abort as its
// reason; one terminated after the bounded wait would never end its run.
TEST_F(UpdateDialogTest, UnloadDuringASlowCheckStopsTheCheck) {
  kxtest::KxFakeAnswer slow = kxtest::KxFakeAnswer::Envelope(1, nullptr, Json::Value(), "KxC_SOFT_NEWEST");
  // The answer never comes, so the check is still waiting when the facade is unloaded.
  slow.held = true;  // no answer while the test runs
  service.Script("KxC.Soft.CheckUpdate", slow);
  env.Set("KX_UPDATE_API_URL", service.BaseUrl());
  StartFacade(false);
  // Waiting for the request makes sure the check is in flight before the spy is attached and the
  // facade is reset.
  ASSERT_TRUE(service.WaitForRequests(1));
  ASSERT_EQ(facade->GetCheckUpdateDialog()->State, KxCheckUpdateDialog::Checking);
  QSignalSpy ended(facade->GetCheckUpdateDialog()->GetCheckThread(),
                   &KxUI::Threads::KxCheckUpdateThread::CheckUpdateFailed);

  // The reset must make the check's run end by itself: exactly one CheckUpdateFailed, whose first
  // argument is the abort message.
  facade.reset();
  ASSERT_EQ(1, ended.count()) << "the check's run did not end by itself";
  EXPECT_EQ(QString::fromUtf8("网络传输出错: Callback aborted"), ended.first().first().toString());
}

}  // namespace
