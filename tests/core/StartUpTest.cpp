#include "CoreTestSupport.h"

#include <Communicator.h>
#include <IKxCorelDRAWUI.h>
#include <KxCoreExports.h>
#include <KxDockerGuid.h>
#include <KxSaveHandlers.h>
#include <kxplatform/Clock.h>
#include <kxplatform/CommandLine.h>
#include <kxplatform/ConsoleRecord.h>
#include <kxplatform/HostWindow.h>
#include <kxplatform/InputState.h>
#include <gdiplus.h>
#include <standin/Host.h>

#include <gtest/gtest.h>

#include <log4cpp/Category.hh>

#include <QDateTime>

namespace {

// Opens and closes the log; on shut-down it is followed by a carriage return and a newline.
const char* const kSeparator = "/*---------------------------------*/";

// A host whose main window is a real stand-in window, started in developer mode.
class StartUp : public ::testing::Test {
 protected:
  // The context is made only after the command line carries -kx_devmode, and the first test
  // asserts devMode is 1. The host reports its window handle as a LONG, so the pointer is narrowed
  // through intptr_t.
  void SetUp() override {
    commandLine = GetCommandLineW();
    kx::SetProcessCommandLine(L"CorelDRW.exe -kx_devmode");
    kx::test::ResetConsole();
    kx::test::SetWorkArea(RECT{0, 0, 1920, 1040});
    kx::test::SetLocalTime(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    context = std::make_unique<ContextScope>();
    mainWindow = kx::CreateHostMainWindow();
    standin::HostConfig config;
    config.mainWindowHandle = static_cast<LONG>(reinterpret_cast<intptr_t>(mainWindow));
    config.workspaces = {{L"Default", true}, {L"Brisken-Tulvane", false}};
    config.commandBars = {{L"Tulvane", false, {}}, {L"修改尺寸", true, {}}};
    host = std::make_unique<standin::Host>(config);
  }
  // Shuts down only if the test left the plug-in running, drops the context before the host,
  // destroys the window, then restores the console, the clock and the saved command line for later
  // tests.
  void TearDown() override {
    if (!ctx().IsStopped()) UninitEntryPoint();
    context.reset();
    host.reset();
    DestroyWindow(mainWindow);
    kx::test::ResetConsole();
    kx::test::ClearLocalTime();
    kx::SetProcessCommandLine(commandLine);
  }
  KxPluginContext& ctx() { return **context; }
  std::string Log() { return ReadFile(appData.path() + "/RaDiza/KxCorelDRAW/log/2024-05/2024-05-06.log"); }
  // Sequence number of the first journal entry for the operation, or -1 if it was never called;
  // comparing two of these checks call order.
  long Sequence(const std::string& operation) {
    const auto entries = host->journal().byName(operation);
    return entries.empty() ? -1 : entries.front().sequence;
  }

  CommonAppData appData;
  std::wstring commandLine;
  std::unique_ptr<ContextScope> context;
  HWND mainWindow = nullptr;
  std::unique_ptr<standin::Host> host;
};

// The plug-in's message window as a child of the main window, found by class name; null when none
// exists.
HWND CoreWindow(HWND mainWindow) { return FindWindowExW(mainWindow, nullptr, L"KxC_Communicator", nullptr); }

}  // namespace

TEST_F(StartUp, StartsInOrderAndShutsDown) {
  ASSERT_EQ(ctx().devMode, 1);
  EXPECT_EQ(InitEntryPoint(KxHandOver(host->application()), 1), 0);

  EXPECT_EQ(ctx().mainWindow, mainWindow);
  EXPECT_EQ(ctx().threadedPreflight, 1);
  ASSERT_NE(ctx().ui, nullptr);
  ASSERT_NE(ctx().communicator, nullptr);
  ASSERT_TRUE(ctx().IsLogging());
  EXPECT_TRUE(host->dockerShown(KxDocker::kGuid));
  EXPECT_EQ(host->activeWorkspace(), L"Brisken-Tulvane");
  // One command per default quick size, and exactly one GDI+ token alive.
  EXPECT_EQ(host->pluginCommands().size(), 6u);
  EXPECT_NE(ctx().gdiplusToken, 0u);
  EXPECT_EQ(kx::test::GdiplusLiveTokens(), 1);
  EXPECT_NE(ctx().preprocessAction, nullptr);
  // The check before save makes, saves and removes job sheets in the save layer.
  EXPECT_EQ(ctx().ui->JobSheetServices(), static_cast<IKxJobSheetServices*>(ctx().saveLayer.get()));

  // Host calls in start-up order: main window, console title, host UI, docker.
  EXPECT_LT(Sequence("Application.MainWindow"), Sequence("Application.VersionMajor"));
  EXPECT_LT(Sequence("Application.VersionMajor"), Sequence("Application.Workspaces"));
  EXPECT_LT(Sequence("Application.Workspaces"), Sequence("Application.AddPluginCommand"));
  EXPECT_LT(Sequence("Application.AddPluginCommand"), Sequence("FrameWork.ShowDocker"));

  // Developer console: titled, topmost, without close button, 150 high at the bottom right.
  const kx::test::ConsoleRecord console = kx::test::Console();
  EXPECT_EQ(console.title, L"CorelDRAW X6 - Tulvane调试器");
  EXPECT_EQ(ctx().console, console.window);
  RECT rect{};
  GetWindowRect(console.window, &rect);
  // Placed against the work area set in SetUp: right edge at 1920 and top at 1040 - 150 = 890.
  EXPECT_EQ(rect.right, 1920);
  EXPECT_EQ(rect.top, 1040 - 150);
  EXPECT_EQ(rect.bottom - rect.top, 150);
  // No system menu means no close button, and the topmost style keeps the console above the host.
  EXPECT_EQ(GetWindowLongW(console.window, GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_NE(GetWindowLongW(console.window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  // The message window, and the log's start-up lines in their order.
  HWND window = CoreWindow(mainWindow);
  ASSERT_TRUE(window);
  EXPECT_EQ(window, ctx().communicator->Window());
  std::string log = Log();
  // The separator, the creating line and the created line carrying the window's handle in hex must
  // appear in that order.
  const size_t separator = log.find(kSeparator);
  const size_t creating = log.find("开始创建消息窗口...");
  const size_t created = log.find("创建消息窗口[0x");
  EXPECT_LT(separator, creating);
  EXPECT_LT(creating, created);
  EXPECT_NE(created, std::string::npos) << log;

  // Shut-down hides the docker, removes all six commands, clears ui, communicator and category,
  // destroys the message window and unregisters its class, releases GDI+, minimises the console
  // without destroying it, and closes the log with the separator.
  EXPECT_EQ(UninitEntryPoint(), 0);
  EXPECT_FALSE(host->dockerShown(KxDocker::kGuid));
  EXPECT_TRUE(host->pluginCommands().empty());
  EXPECT_EQ(host->journal().count("Application.RemovePluginCommand"), 6);
  EXPECT_EQ(ctx().ui, nullptr);
  EXPECT_EQ(ctx().communicator, nullptr);
  EXPECT_EQ(ctx().category, nullptr);
  EXPECT_FALSE(IsWindow(window));  // its procedure must not outlive the library
  EXPECT_FALSE(UnregisterClassW(L"KxC_Communicator", nullptr)) << "nor must its class";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
  EXPECT_EQ(ctx().preprocessAction, nullptr);
  EXPECT_EQ(ctx().gdiplusToken, 0u);
  EXPECT_EQ(kx::test::GdiplusLiveTokens(), 0);
  EXPECT_TRUE(IsIconic(console.window));
  EXPECT_TRUE(IsWindow(console.window));
  log = Log();
  const std::string ending = std::string(kSeparator) + "\r\n\n";
  EXPECT_EQ(log.substr(log.size() - ending.size()), ending);

  // Events after shut-down are ignored.
  kxhost::Document document = host->openJson(R"({"format": "kx-standin-document", "version": 1})");
  // After shut-down the handlers make no host call, so the journal length stays put, and the
  // document's count is back to 1, so no reference is kept.
  const long calls = static_cast<long>(host->journal().entries().size());
  EXPECT_EQ(OnDocumentOpen(KxHandOver(document)), 0);
  EXPECT_EQ(OnSelectionChange(), 0);
  EXPECT_EQ(OnOnPluginCommand(L"Size1"), 0);
  EXPECT_EQ(static_cast<long>(host->journal().entries().size()), calls);
  EXPECT_EQ(host->outstandingRefs(document), 1);
}

// Opening prepares the active page: shape a's PowerClip gets its contents locked and the locked
// shape b is unlocked. The name carries %s and must be logged verbatim.
TEST_F(StartUp, OpeningADocumentPreparesItsActivePage) {
  InitEntryPoint(KxHandOver(host->application()), 0);
  kxhost::Document document = host->openJson(R"({"format": "kx-standin-document", "version": 1,
    "pages": [{"size": [210, 297], "layers": [{"kind": "guides", "name": "辅助线"}, {"name": "图层 1", "shapes": [
      {"label": "a", "type": 1, "box": [0, 0, 90, 54], "locked": -1,
       "container": {"lock": 0, "shapes": [{"type": 2, "box": [5, 5, 40, 30]}]}},
      {"label": "b", "type": 1, "box": [0, 60, 90, 80], "locked": -1}]}]}]})",
                                             L"名片%s.cdr");
  EXPECT_EQ(OnDocumentOpen(KxHandOver(document)), 0);
  EXPECT_EQ(document.byLabel("a").PowerClip().LockContents(), VARIANT_TRUE);
  EXPECT_EQ(document.byLabel("b").Locked(), VARIANT_FALSE);
  EXPECT_NE(Log().find("OnDocumentOpen: 名片%s.cdr\n"), std::string::npos);
}

// A failure at the main window ends start-up right after the application is stored: no window,
// console, log, communicator, UI, docker or commands. The export still returns 0, and later events
// and shut-down also return 0.
TEST_F(StartUp, HostErrorAtTheMainWindowLeavesAPartialStart) {
  host->faults().failOn("Application.MainWindow");
  EXPECT_EQ(InitEntryPoint(KxHandOver(host->application()), 0), 0);
  EXPECT_TRUE(ctx().application);
  EXPECT_EQ(ctx().mainWindow, nullptr);
  EXPECT_EQ(ctx().console, nullptr);
  EXPECT_FALSE(ctx().IsLogging());
  EXPECT_EQ(ctx().communicator, nullptr);
  EXPECT_EQ(ctx().ui, nullptr);
  EXPECT_FALSE(kx::test::Console().allocated);
  EXPECT_FALSE(host->dockerShown(KxDocker::kGuid));
  EXPECT_TRUE(host->pluginCommands().empty());
  EXPECT_FALSE(CoreWindow(mainWindow));
  // The host goes on: events and shut-down do nothing harmful.
  EXPECT_EQ(OnSelectionChange(), 0);
  EXPECT_EQ(UninitEntryPoint(), 0);
}

// A failure at the last step, showing the docker, leaves every earlier step in place and is logged
// as an InitEntryPoint error.
TEST_F(StartUp, HostErrorAtShowingTheDockerLeavesEverythingElse) {
  host->faults().failOn("FrameWork.ShowDocker");
  EXPECT_EQ(InitEntryPoint(KxHandOver(host->application()), 0), 0);
  ASSERT_NE(ctx().ui, nullptr);
  EXPECT_EQ(ctx().ui->GetQuickSizeCount(), 6);
  EXPECT_NE(ctx().preprocessAction, nullptr);
  EXPECT_NE(ctx().communicator, nullptr);
  EXPECT_TRUE(ctx().IsLogging());
  EXPECT_TRUE(CoreWindow(mainWindow));
  EXPECT_EQ(host->pluginCommands().size(), 6u);
  EXPECT_FALSE(host->dockerShown(KxDocker::kGuid));
  EXPECT_NE(Log().find("ERROR KxP : InitEntryPoint: "), std::string::npos) << Log();
}

// With host version 14, both the message window's title and the console title carry the X4 label;
// g_testHostVersion is raised for the start and put back to 16 afterwards.
TEST_F(StartUp, X4BuildTitlesItsWindowAndConsole) {
  g_testHostVersion = 14;
  host.reset();
  standin::HostConfig config;
  config.versionMajor = 14;
  config.mainWindowHandle = static_cast<LONG>(reinterpret_cast<intptr_t>(mainWindow));
  host = std::make_unique<standin::Host>(config);
  InitEntryPoint(KxHandOver(host->application()), 0);
  g_testHostVersion = 16;
  EXPECT_TRUE(FindWindowExW(mainWindow, nullptr, L"KxC_Communicator", L"ZaRovavoz.KxCorelDRAW.X4"));
  EXPECT_EQ(kx::test::Console().title, L"CorelDRAW X4 - Tulvane调试器");
}

// An error inside an event handler is caught, logged after the event's own line, and returns 0
// without leaving an extra reference on the document; a default-constructed document counts as
// none and logs no error.
TEST_F(StartUp, EventErrorsStayInsideTheExport) {
  InitEntryPoint(KxHandOver(host->application()), 0);
  EXPECT_EQ(PrepareOpenedDocument(kxhost::Document()), 0);  // no active document: quietly nothing
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  kxhost::Document document = host->openJson(R"({"format": "kx-standin-document", "version": 1,
    "pages": [{"size": [210, 297], "layers": [{"name": "图层 1", "shapes": []}]}]})",
                                             L"a.cdr");
  host->faults().failOn("Page.UnlockAllShapes");
  EXPECT_EQ(OnDocumentOpen(KxHandOver(document)), 0);
  EXPECT_EQ(host->outstandingRefs(document), 1);
  std::string log = Log();
  const size_t event = log.find("OnDocumentOpen: a.cdr\n");
  const size_t error = log.find("ERROR KxP : OnDocumentOpen: ");
  EXPECT_NE(event, std::string::npos) << log;
  EXPECT_NE(error, std::string::npos) << log;
  EXPECT_LT(event, error);

  // These two come too often to be logged.
  VARIANT_BOOL enabled = 0;
  OnSelectionChange();
  OnOnUpdatePluginCommand(L"Size1", &enabled, nullptr);
  log = Log();
  EXPECT_EQ(log.find("OnSelectionChange"), std::string::npos);
  EXPECT_EQ(log.find("OnOnUpdatePluginCommand"), std::string::npos);
}
