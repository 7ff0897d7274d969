#include <gtest/gtest.h>
#include <windows.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "PlatformTestApp.h"
#include "kxplatform/HostWindow.h"
#include "kxplatform/MessageLoop.h"
#include "kxplatform/ScriptedDialogs.h"
#include "kxplatform/Watchdog.h"

namespace {

using kx::test::DialogKind;
using kx::test::ScriptedDialogs;

// The first expected text is only the tail of the shown text. The empty second expectation matches
// the ANSI box, whose strings are recorded as wide text.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryRequest) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessageBox(L"警告", L"是否执行\"自动群组\"?", IDYES);
  dialogs.ExpectMessageBox(L"", L"", IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, L"发现页面有未分组物件, 是否执行\"自动群组\"?", L"警告", MB_YESNO | MB_ICONQUESTION),
            IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "该文档无加工单", "提示", MB_OK), IDOK);
  auto requests = dialogs.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].caption, L"警告");
  EXPECT_EQ(requests[0].flags, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(requests[1].text, L"该文档无加工单");
  EXPECT_TRUE(requests[1].expected);
  EXPECT_TRUE(dialogs.Failures().empty());
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);
}

// The pending "成功" expectation does not match the four "错误" boxes. Each gets its safe answer: IDNO
// for Yes/No, IDCANCEL where Cancel is offered, IDOK for OK alone. The fifth box matches, but
// MB_OK has no Yes button, which makes five failures, each passed to the callback in order.
TEST(ScriptedDialogs, UnexpectedRequestGetsTheSafeAnswerAndFails) {
  ScriptedDialogs dialogs;
  std::vector<std::wstring> reported;
  dialogs.OnFailure([&](const std::wstring& f) { reported.push_back(f); });
  dialogs.ExpectMessageBox(L"成功", L"", IDYES);
  struct Case {
    UINT type;
    int safe;
  } cases[] = {{MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}, {MB_OKCANCEL, IDCANCEL}, {MB_OK, IDOK}};
  for (const Case& c : cases) EXPECT_EQ(MessageBoxW(nullptr, L"text", L"错误", c.type), c.safe) << c.type;
  // An answer the box does not offer is no answer either.
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"成功", MB_OK), IDOK);
  EXPECT_EQ(dialogs.Failures().size(), 5u);
  EXPECT_EQ(reported, dialogs.Failures());
  EXPECT_FALSE(dialogs.Requests()[0].expected);
}

// Static Qt dialogs are intercepted as well. IDNO becomes QMessageBox::No, a file expectation
// returns its path, and an empty path returns an empty string, as a cancelled dialog would.
TEST(ScriptedDialogs, AnswersQtBoxesAndFileDialogsOpenedDirectly) {
  kxtest::App();
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  dialogs.ExpectMessageBox(L"提示", L"加工单", IDNO);
  dialogs.ExpectFileDialog(L"保存", (dir.path() + "/out.cdr").toStdWString());
  dialogs.ExpectFileDialog(L"", L"");
  EXPECT_EQ(QMessageBox::question(nullptr, "提示", "检查到有加工单文件"), QMessageBox::No);
  EXPECT_EQ(QFileDialog::getSaveFileName(nullptr, "保存", dir.path(), "*.cdr"), dir.path() + "/out.cdr");
  EXPECT_TRUE(QFileDialog::getExistingDirectory(nullptr, "选择默认保存目录...", dir.path()).isEmpty());
  EXPECT_TRUE(dialogs.Failures().empty());
  ASSERT_EQ(dialogs.Requests().size(), 3u);
  EXPECT_EQ(dialogs.Requests()[1].kind, DialogKind::FileDialog);
  // Unscripted, a Qt box is answered safely instead of waiting.
  EXPECT_EQ(QMessageBox::question(nullptr, "x", "y"), QMessageBox::No);
  EXPECT_EQ(dialogs.Failures().size(), 1u);
}

TEST(ScriptedDialogs, PopupMenuChoiceArrivesAsPostedCommand) {
  std::vector<WPARAM> commands;
  // Static because the window procedure is a captureless lambda converted to a function pointer,
  // which can reach only static storage.
  static std::vector<WPARAM>* sink;
  sink = &commands;
  kx::HostWindowOptions options;
  options.windowProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) sink->push_back(w);
    return DefWindowProcW(h, m, w, l);
  };
  HWND owner = kx::CreateHostMainWindow(options);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 111, L"&生成加工单");
  AppendMenuW(menu, MF_STRING, 112, L"&保存加工单");
  ScriptedDialogs dialogs;
  dialogs.ExpectMenu(112);
  dialogs.Expect({DialogKind::Menu, L"", L"", L"&生成加工单"});
  // Without TPM_RETURNCMD the chosen id 112 is posted to owner as WM_COMMAND, so it arrives only
  // when PumpPostedMessages dispatches it. The second expectation picks by item text, and with
  // TPM_RETURNCMD returns 111 directly.
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_RIGHTALIGN, 500, 400, 0, owner, nullptr));
  EXPECT_TRUE(commands.empty()) << "the choice is posted, not sent";
  kx::PumpPostedMessages();
  EXPECT_EQ(commands, std::vector<WPARAM>{112});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 111);
  // A menu request's text is the item labels joined by newlines.
  EXPECT_EQ(dialogs.Requests()[0].text, L"&生成加工单\n&保存加工单");
  EXPECT_TRUE(dialogs.Failures().empty());
  DestroyWindow(owner);
}

// Script lines are answer|caption|text, and lines starting with '#' are skipped. Each line is used
// once, in order. "no||" matches anything, and once the script is used up a box gets its safe
// answer and its log line ends in UNEXPECTED.
TEST(ScriptedDialogs, EnvironmentScriptAndLog) {
  QTemporaryDir dir;
  std::string script = (dir.path() + "/script.txt").toStdString(), log = (dir.path() + "/log.txt").toStdString();
  std::ofstream(script) << "# answers\nYES|确认执行更新|\nno||\n";
  setenv("KX_MSGBOX_SCRIPT", script.c_str(), 1);
  setenv("KX_MSGBOX_LOG", log.c_str(), 1);
  EXPECT_EQ(MessageBoxA(nullptr, "发现新版本", "确认执行更新", MB_ICONQUESTION | MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "again", "确认执行更新", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "third", "x", MB_YESNO), IDNO);
  unsetenv("KX_MSGBOX_SCRIPT");
  unsetenv("KX_MSGBOX_LOG");
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  EXPECT_EQ(text.str(),
            "MessageBox\t确认执行更新\t发现新版本\tYES\n"
            "MessageBox\t确认执行更新\tagain\tNO\n"
            "MessageBox\tx\tthird\tNO\tUNEXPECTED\n");
}

// The loop waits for a WM_QUIT that never comes; the 200 ms watchdog must end it, report Fired and
// add a failure to the live ScriptedDialogs. fired is read inside the block because the watchdog
// is destroyed there. The second watchdog must likewise close a bare QDialog.
TEST(Watchdog, EndsAHangingModalLoop) {
  kxtest::App();
  ScriptedDialogs dialogs;
  bool fired;
  {
    kx::test::Watchdog watchdog(std::chrono::milliseconds(200));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);  // nobody posts a quit
    fired = watchdog.Fired();
  }
  EXPECT_TRUE(fired);
  EXPECT_EQ(dialogs.Failures().size(), 1u);
  // A dialog left open is closed as well.
  QDialog dialog;
  kx::test::Watchdog watchdog(std::chrono::milliseconds(200));
  dialog.exec();
  EXPECT_TRUE(watchdog.Fired());
}

}  // namespace
