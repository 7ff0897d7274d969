// Saves a picture of each dialog in its main states, for a person to look
// at:  ui_gallery [folder]
// Runs without any web service: the update check and download fail at once,
// which gives their failure states.

#include "KxCheckUpdateThread.h"
#include "KxDownloadPackageThread.h"
#include "KxClientThread.h"
#include "KxFakeCatalogue.h"
#include "KxFakePrintService.h"
#include "KxUser.h"
#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "dialogs/KxBleedDialog.h"
#include "dialogs/KxCheckSaveDialog.h"
#include "dialogs/KxCheckUpdateDialog.h"
#include "dialogs/KxLoginDialog.h"
#include "dialogs/KxOptionsDialog.h"
#include "KxProductModelRecord.h"
#include "dialogs/KxReversePagingDialog.h"
#include "dialogs/KxSaveAsDialog.h"
#include "dialogs/KxStandardSizeDialog.h"
#include "windows/KxPreflightWindow.h"

#include <KxPreflightReport.h>
#include <kxhost/Page.h>
#include <standin/Host.h>

#include <windows.h>

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QTabWidget>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

// Set once in main, from the first argument left after Qt's own or from KX_GALLERY_DIR, before any
// picture is saved; every picture goes straight into this folder.
QString outputFolder;
// Together with failed, this decides the exit code: main returns 0 only when at least one picture
// was saved and none failed.
int saved = 0;
int failed = 0;

// Builds "<folder>/<name>.png", and QPixmap::save picks PNG from that suffix. Each saved path goes
// to stdout, one per line, so a caller can collect the pictures; each failure goes to stderr and
// the run continues.
void Save(const QPixmap& picture, const char* name) {
  const QString path = outputFolder + "/" + name + ".png";
  if (picture.save(path)) {
    ++saved;
    std::printf("%s\n", qPrintable(path));
  } else {
    ++failed;
    std::fprintf(stderr, "could not save %s\n", qPrintable(path));
  }
}

// deliverEvents false keeps a worker's queued result from arriving before
// the picture is taken.
void Snap(QWidget* window, const char* name, bool deliverEvents = true) {
  // The window is shown before it is grabbed so that it is laid out and polished; processing
  // events also lets pending repaints and queued signals run.
  window->show();
  if (deliverEvents) QCoreApplication::processEvents();
  Save(window->grab(), name);
}

// Polls until neither the check thread nor the download thread runs, then makes two event passes.
// The second pass delivers events posted while the first was handling the threads' queued results,
// so the next picture shows their final state.
void WaitIdle(KxCheckUpdateDialog& dialog) {
  UiTest::WaitFor([&]() { return !dialog.GetCheckThread()->isRunning() && !dialog.GetDownloadThread()->isRunning(); });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void BleedAndSizeDialogs(HWND host, IKxCorelDRAWUI* owner) {
  KxBleedDialog bleed(host, owner);
  bleed.SetValues(false, 3, 0.5, 90, 54);
  Snap(&bleed, "bleed");
  bleed.close();

  KxStandardSizeDialog size(host, owner);
  size.SetValues(90, 54);
  Snap(&size, "standard-size");
  size.close();

  KxReversePagingDialog paging(host, owner);
  paging.Reset();
  Snap(&paging, "reverse-paging");
  // The object names must match the dialog's own; findChild returns nullptr otherwise, and the
  // next call would go through it.
  paging.findChild<QGroupBox*>("gb_UVPageFace")->setChecked(true);
  paging.findChild<QRadioButton*>("rbtn_DoubleUVFace")->setChecked(true);
  Snap(&paging, "reverse-paging-uv");
  paging.close();
}

// The users are declared before the dialog, so they outlive it. The list holds only pointers to
// them.
void LoginDialog(HWND host, IKxCorelDRAWUI* owner) {
  KxUI::Models::KxUser first(nullptr);
  first.SetUserName("zhang");
  first.SetCompanyName("上海印务有限公司");
  KxUI::Models::KxUser second(nullptr);
  second.SetUserName("li");
  second.SetCompanyName("杭州快印");
  QList<KxUI::Models::KxUser*> users{&first, &second};

  KxLoginDialog login(host, owner);
  // The dialog is shown with no current user and an empty list, then with the second user current
  // and a password typed, and then with a failure message.
  login.SetUsers(nullptr, {});
  Snap(&login, "login-empty");
  login.SetUsers(&second, users);
  login.findChild<QLineEdit*>("txb_Password")->setText("secret");
  Snap(&login, "login-users");
  login.OnLoginFailed(QString::fromUtf8("用户名或密码错误"));
  Snap(&login, "login-failed");
  login.close();
}

// KX_UPDATE_API_URL is unset in main, so the real check and download fail at once. That gives
// states 2 and 6. States 3, 4 and 7 are forged by setting the check thread's fields and calling
// the success handlers directly.
void UpdateDialog(HWND host, IKxCorelDRAWUI* owner) {
  KxCheckUpdateDialog update(host, owner);
  Snap(&update, "update-0-not-checked");

  update.StartCheck();
  Snap(&update, "update-1-checking");
  WaitIdle(update);
  Snap(&update, "update-2-check-failed");

  KxUI::Threads::KxCheckUpdateThread* check = update.GetCheckThread();
  check->SetNeedUpgrade(false);
  check->SetLastVersion(nullptr);
  update.OnCheckUpdateSuccess();
  Snap(&update, "update-3-up-to-date");

  check->SetNeedUpgrade(true);
  check->SetLastVersion("2.0.1.0");
  check->SetUpgradeInfo("修复出血计算; 新增统一尺寸");
  update.OnCheckUpdateSuccess();
  Snap(&update, "update-4-update-found");

  update.StartDownload();
  update.OnDownloadPackageProgress(4000, 1500);
  // Events are not delivered here, so the queued failure of the download cannot replace the
  // downloading state before the grab.
  Snap(&update, "update-5-downloading", false);
  WaitIdle(update);
  Snap(&update, "update-6-download-failed");

  update.OnDownloadPackageSuccess();
  Snap(&update, "update-7-package-ready");
  update.close();
}

// The preflight window with a red (highlighted) row, busy in a threaded
// repair, and empty.
void PreflightWindow(RecordingFacade* owner) {
  standin::Host model;
  kxhost::Document document = model.openJson(R"({"format":"kx-standin-document","version":1,
    "name":"名片.cdr","pages":[{"name":"正面","size":[200,200],"layers":[{"kind":"guides","name":"g"},
    {"name":"图层 1","shapes":[
      {"label":"title","type":6,"name":"标题","frame":[0,0,50,8],"text":{"string":"星河印务","font":"x","size":12}},
      {"label":"phone","type":6,"frame":[0,10,50,18],"text":{"string":"电话","font":"x","size":9}},
      {"label":"band","type":1,"name":"橙色条","box":[0,20,90,30]},
      {"label":"logo","type":5,"name":"标志位图","box":[0,40,30,70],"bitmap":{"mode":4,"dpi":150}},
      {"label":"line","type":3,"paths":[{"closed":false,"pts":[[0,80],[90,80]]}]}]}]}]})");
  kxhost::Page page = document.Pages().Item(1);
  KxPreflightReport report(L"名片.cdr");
  // Each of the five labelled shapes gets rows in the report, so the tree has entries for text,
  // box, bitmap and line shapes.
  report.AddTraps(page, document.byLabel("title"), {}, {20});
  report.AddTraps(page, document.byLabel("phone"), {}, {20, 14});
  report.AddTraps(page, document.byLabel("band"), {}, {14, 17});
  report.AddTraps(page, document.byLabel("logo"), {}, {8, 11});
  report.AddTraps(page, document.byLabel("line"), {}, {19});

  owner->threadedPreflight_ = 0;
  // The hooks capture the local reports by reference, so they are cleared, and the window closed,
  // before the reports leave scope.
  owner->onPreflight = [&](const wchar_t*) { owner->SetPreflightResults(&report); };
  owner->ShowPreflightWindow(L"名片.cdr", L"16", {L"1:正面", L"2:背面"});
  KxPreflightWindow* window = owner->GetPreflightWindow();
  // The tree is expanded so that the child rows appear in the picture.
  window->findChild<QTreeView*>("tv_TrapTree")->expandAll();
  Snap(window, "preflight-1-problems");

  // Threaded: the picture is taken inside the repair, after its first object.
  owner->threadedPreflight_ = 1;
  owner->onFix = [&](KxPreflightReport*) {
    owner->SetFixProgress(1);
    // Events are not delivered, so the window is grabbed in its busy state before the repair can
    // finish.
    Snap(window, "preflight-2-repairing", false);
  };
  KxPreflightReport empty(L"名片.cdr");
  // The hook is switched before the click, so any preflight run after the repair finds no
  // problems; that gives the empty picture.
  owner->onPreflight = [&](const wchar_t*) { owner->SetPreflightResults(&empty); };
  window->findChild<QPushButton*>("btn_Fix")->click();
  owner->onFix = nullptr;
  Snap(window, "preflight-3-empty");
  owner->onPreflight = nullptr;
  // The window is closed while report and empty still exist.
  owner->CloseAll();
}

// The save-as dialog over a fake print service: under the overlay while
// the catalogue loads, then loaded with its two rows of crafts.
void SaveAsDialog(HWND host, IKxCorelDRAWUI* owner) {
  kxtest::KxFakePrintService fake;
  kxtest::ScriptSampleCatalogue(fake, "site-1");
  // The fake service is scripted with a catalogue for "site-1", and the company below carries the
  // same guid. The URL is unset again at the end, so later code sees main's state.
  qputenv("KX_PRODUCT_API_URL", fake.BaseUrl().c_str());
  KxUI::Models::KxUser company(nullptr);
  company.SetUserName("zhang");
  company.SetCompanyName("上海印务有限公司");
  company.SetWebSiteIDGuid("site-1");
  KxSaveAsDialog dialog(host, owner);
  dialog.SetData(&company, {&company}, false, QString(), true, true, true, "名片设计");
  // Grabbed without delivering events, so the dialog is still under its loading overlay.
  Snap(&dialog, "save-as-loading", false);
  // Waits both for the dialog's loading flag and for its client thread. The extra pass delivers
  // the last queued result before the loaded picture.
  UiTest::WaitFor([&]() { return !dialog.IsLoading() && !dialog.GetClientThread()->IsBusy(); });
  QCoreApplication::processEvents();
  Snap(&dialog, "save-as-loaded");
  dialog.close();
  qunsetenv("KX_PRODUCT_API_URL");
}

void OptionsDialog(HWND host, IKxCorelDRAWUI* owner) {
  KxUI::Models::KxUser user(nullptr);
  user.SetUserName("zhang");
  user.SetCompanyName("上海印务有限公司");
  user.SetLevelName("五星会员");
  KxProductModelRecord card{"名片", 2, 5, 90, 54};
  KxProductModelRecord album{"画册", 1, 2, 210, 285};
  // The dialog is given the address of this vector, so the vector and its records must stay alive
  // until the dialog is closed.
  std::vector<KxProductModelRecord*> models{&card, &album};

  KxOptionsDialog options(host, owner);
  options.SetOptions(&user, false, true, 5, 3, 80, 400, 600, 1200, 1, true,
                     {{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}});
  options.SetProductModels(&models);
  auto* tabs = options.findChild<QTabWidget*>("tabWidget");
  const char* const pages[] = {"options-0-settings", "options-1-quick-sizes", "options-2-product-models"};
  // The pages array needs one name for each tab index from 0 to 2.
  for (int page = 0; page < 3; ++page) {
    tabs->setCurrentIndex(page);
    Snap(&options, pages[page]);
  }
  options.close();
}

void CheckSaveDialog(HWND host, IKxCorelDRAWUI* owner) {
  KxCheckSaveDialog check(host, owner);
  const std::vector<QString> phrases{"加急", "覆膜后裁切", "客户自提"};
  check.SetData("KX-2024-0001_名片.cdr", "FF0000FF", "加急", phrases, "双面，1件，4模，尺寸184×110", true, false, 92,
                55, false);
  Snap(&check, "check-save-0-passed");
  check.SetData("KX-2024-0002_画册.cdr", "FFECECEC", "", phrases, "画册实际:8模\r\n与系统数据:4模不符[46x55]\r\n",
                false, true, 46, 55, false);
  Snap(&check, "check-save-1-album-failed");

  // The remark list is a pop-up window of its own: drawn over the dialog.
  auto* remarks = check.findChild<QComboBox*>("box_Remarks");
  // The popup is a top-level window of its own, so check.grab() does not include it. It is grabbed
  // separately and painted at the offset between the two global origins. For example, a popup at
  // (100,300) over a dialog at (40,60) is drawn at (60,240).
  remarks->showPopup();
  QCoreApplication::processEvents();
  QWidget* popup = remarks->view()->window();
  QPixmap picture = check.grab();
  {
    // The painter is scoped so that it has ended before the pixmap is saved.
    QPainter painter(&picture);
    painter.drawPixmap(popup->mapToGlobal(QPoint()) - check.mapToGlobal(QPoint()), popup->grab());
  }
  Save(picture, "check-save-2-remarks-open");
  remarks->hidePopup();
  check.close();
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir folders;
  // Both data folders point into a temporary folder, so the gallery reads and writes no real
  // configuration. Both service URLs are unset, so no web service is reached.
  qputenv("KX_COMMON_APPDATA", folders.path().toUtf8());
  qputenv("KX_USER_APPDATA", folders.path().toUtf8());
  qunsetenv("KX_UPDATE_API_URL");
  qunsetenv("KX_PRODUCT_API_URL");

  // Qt's own style and font on the offscreen platform, as the host program
  // shows the dialogs.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QT_QPA_PLATFORM must be set before QApplication is constructed. QApplication removes the
  // arguments Qt recognises from argc and argv, so argv[1] is read afterwards.
  QApplication app(argc, argv);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(KX_GALLERY_DIR);
  QDir().mkpath(outputFolder);

  HWND host = UiTest::CreateHostWindow(QRect(0, 0, 1280, 800));
  {
    // The facade lives in an inner scope, so it and its windows are destroyed before the host
    // window they are created over.
    RecordingFacade owner(host);
    BleedAndSizeDialogs(host, &owner);
    LoginDialog(host, &owner);
    UpdateDialog(host, &owner);
    OptionsDialog(host, &owner);
    CheckSaveDialog(host, &owner);
    PreflightWindow(&owner);
    SaveAsDialog(host, &owner);
  }
  UiTest::DestroyHostWindow(host);
  return saved > 0 && failed == 0 ? 0 : 1;
}
