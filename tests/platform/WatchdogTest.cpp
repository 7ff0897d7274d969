// The watchdog ends only a wait for input: work never counts, however long,
// and a window left waiting is closed and named.
#include <gtest/gtest.h>
#include <windows.h>

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "PlatformTestApp.h"
#include "kxplatform/ScriptedDialogs.h"
#include "kxplatform/Watchdog.h"

namespace {

using namespace std::chrono_literals;
using kx::test::ScriptedDialogs;
using kx::test::Watchdog;

constexpr auto kLimit = 50ms;
constexpr auto kWork = 20 * kLimit;

// Keeps a processor busy for that long: work, not a wait.
void Work(std::chrono::milliseconds howLong) {
  const auto end = std::chrono::steady_clock::now() + howLong;
  std::atomic<unsigned> sink{0};
  while (std::chrono::steady_clock::now() < end) sink.fetch_add(1, std::memory_order_relaxed);
}

TEST(Watchdog, WorkPastTheLimitIsNeverEnded) {
  kxtest::App();
  const struct {
    const char* name;
    std::function<bool()> run;  // true when the work ended as it should
  } rows[] = {
      {"the thread's own work, outside any loop",
       [] {
         Work(kWork);
         return true;
       }},
      {"work inside a modal dialog's loop",
       [] {
         QDialog dialog;
         dialog.setObjectName("BusyDialog");
         QTimer::singleShot(0, &dialog, [&dialog] {
           Work(kWork);
           dialog.accept();
         });
         return dialog.exec() == QDialog::Accepted;
       }},
      {"a nested loop waiting for a thread that works",
       [] {
         QEventLoop loop;
         std::thread worker([&loop] {
           Work(kWork);
           QMetaObject::invokeMethod(
               &loop, [&loop] { loop.exit(7); }, Qt::QueuedConnection);
         });
         const int code = loop.exec();
         worker.join();
         return code == 7;
       }},
  };
  for (const auto& row : rows) {
    ScriptedDialogs dialogs;
    Watchdog watchdog(kLimit);
    EXPECT_TRUE(row.run()) << row.name;
    EXPECT_FALSE(watchdog.Fired()) << row.name;
    EXPECT_TRUE(dialogs.Failures().empty()) << row.name;
  }
}

TEST(Watchdog, AWindowLeftWaitingIsClosedAndNamed) {
  kxtest::App();
  ScriptedDialogs dialogs;
  QDialog dialog;
  dialog.setObjectName("ForgottenDialog");
  dialog.setWindowTitle("无人应答");
  // A timer that wakes the loop, as the dialog steps' polling does, does
  // not make the wait start again.
  QTimer poll(&dialog);
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&polls] { ++polls; });
  poll.start(10);
  Watchdog watchdog(kLimit);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_GT(polls, 0);
  EXPECT_TRUE(watchdog.Fired());
  EXPECT_TRUE(watchdog.ClosedAWindow());
  EXPECT_EQ(watchdog.Ended(), "ForgottenDialog \"无人应答\"");
  ASSERT_EQ(dialogs.Failures().size(), 1u);
  EXPECT_EQ(dialogs.Failures()[0], L"watchdog: ForgottenDialog \"无人应答\" waited 0.05 s for input and was closed");
}

TEST(Watchdog, ALoopWithNoWindowIsEndedAndSaidToBeOne) {
  kxtest::App();
  ScriptedDialogs dialogs;
  Watchdog watchdog(kLimit);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);  // nobody posts a quit
  EXPECT_TRUE(watchdog.Fired());
  EXPECT_FALSE(watchdog.ClosedAWindow());
  EXPECT_EQ(watchdog.Ended(), "a message loop with no window open");
}

TEST(Watchdog, LimitsAreGivenInSeconds) {
  EXPECT_EQ(kx::test::WaitLimitText(60000ms), "60 s");
  EXPECT_EQ(kx::test::WaitLimitText(250ms), "0.25 s");
  EXPECT_EQ(kx::test::WaitLimitText(1005ms), "1.005 s");
}

}  // namespace
