// The window and dialog bases: centring, the modal protocol with its nested
// loop, the result code and the life-cycle log.

#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "windows/KxDialog.h"

#include <kxplatform/Watchdog.h>

#include <windows.h>

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The title doubles as the object name, so WhenShown can find the dialog. The fixed 201 by 101
// size makes the odd halves in the centring arithmetic visible.
class ProbeDialog : public KxDialog {
 public:
  ProbeDialog(HWND host, IKxCorelDRAWUI* owner, const QString& title) : KxDialog(host, owner) {
    setObjectName(title);
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    resize(201, 101);
  }
  using KxWindow::NativeWindow;
  void Accept() {
    // Result is set before close, because Open starts each opening at 2 and returns with whatever
    // value the dialog holds when its loop ends.
    Result = Accepted;
    close();
  }
};

// The host's rectangle edges and the dialog's size, followed by the top-left position the dialog
// is expected to take.
struct CentreCase {
  LONG left, top, right, bottom;
  int width, height;
  int x, y;
};

class KxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { host = UiTest::CreateHostWindow(QRect(100, 50, 801, 601)); }
  void TearDown() override { UiTest::DestroyHostWindow(host); }

  HWND host = nullptr;
  RecordingFacade facade;
  kx::test::Watchdog watchdog{std::chrono::seconds(20)};
};

TEST(KxDialogCentre, HalvesEachCoordinateAndClampsAtZero) {
  const CentreCase cases[] = {
      // Odd coordinates are halved separately: 101/2 + 301/2 = 50 + 150.
      {101, 0, 301, 201, 100, 50, 150, 75},
      // Odd dialog sizes lose their half pixel.
      {0, 0, 400, 300, 201, 101, 100, 100},
      // A host in the corner with a larger dialog: clamped to (0, 0).
      {0, 0, 200, 100, 350, 200, 0, 0},
      // Negative coordinates truncate toward zero: -101/2 is -50.
      {-101, -101, 501, 301, 100, 100, 150, 50},
  };
  for (const CentreCase& c : cases) {
    // The first case traces as 101/2 + 301/2 - 100/2 = 50 + 150 - 50 = 150, and (0 + 201/2) - 50/2
    // = 100 - 25 = 75. The third case goes negative, at 100 - 175, and is clamped to 0.
    QPoint p = KxDialog::CentredPosition(c.left, c.top, c.right, c.bottom, c.width, c.height);
    EXPECT_EQ(p, QPoint(c.x, c.y)) << c.left << "," << c.top << " " << c.width << "x" << c.height;
  }
}

TEST_F(KxDialogTest, ModalOpenCentresDisablesHostAndReturnsAfterClose) {
  ProbeDialog dialog(host, &facade, "探针");
  bool hostEnabledInside = true;
  bool stillOpenInside = false;
  // The callback runs while Open's modal loop is still running, so it sees the host disabled.
  // Closing the dialog from inside it ends the loop.
  UiTest::WhenShown("探针", [&](QWidget*) {
    hostEnabledInside = IsWindowEnabled(host);
    stillOpenInside = true;
    dialog.close();
  });
  // Result is set to 1 beforehand so that the later check for 2 shows Open resetting it.
  dialog.Result = 1;
  dialog.Open();

  EXPECT_TRUE(stillOpenInside);
  EXPECT_FALSE(hostEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(host));
  EXPECT_EQ(dialog.Result, 2) << "every opening starts from 2";
  EXPECT_FALSE(dialog.isVisible());
  // Host 100..901 x 50..651, dialog 201 x 101:
  // 50 + 450 - 100 = 400 and 25 + 325 - 50 = 300.
  EXPECT_EQ(dialog.pos(), QPoint(400, 300));
  // The host window became the dialog's owner.
  EXPECT_NE(dialog.NativeWindow(), host);
  // GWLP_HWNDPARENT read from a top-level window gives that window's owner, not its parent.
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(dialog.NativeWindow(), GWLP_HWNDPARENT)), host);

  const QStringList expected = {"显示\"探针\"窗口", "\"探针\"窗口: 启动模态", "关闭\"探针\"窗口",
                                "\"探针\"窗口: 关闭模态", "隐藏\"探针\"窗口"};
  // The log holds exactly these five lines in this order: show, modal start, close, modal end,
  // hide.
  QStringList lifeCycle = facade.windowLines;
  EXPECT_EQ(lifeCycle, expected);
}

TEST_F(KxDialogTest, AcceptedOnceThenCancelledReturnsTwo) {
  ProbeDialog dialog(host, &facade, "探针");
  QSignalSpy shown(&dialog, &KxWindow::shown);
  UiTest::WhenShown("探针", [&](QWidget*) { dialog.Accept(); });
  dialog.Open();
  EXPECT_EQ(dialog.Result, 1);

  UiTest::WhenShown("探针", [&](QWidget*) { dialog.close(); });
  dialog.Open();
  EXPECT_EQ(dialog.Result, 2);
  // The spy outlives both openings, so it counts shown once for each Open.
  EXPECT_EQ(shown.count(), 2) << "shown() on every Open";
}

TEST_F(KxDialogTest, NestedDialogEndsOnlyItsOwnLoop) {
  ProbeDialog outer(host, &facade, "外层");
  ProbeDialog inner(host, &facade, "内层");
  QStringList order;
  bool hostEnabledAfterInner = false;
  bool outerVisibleAfterInner = false;

  UiTest::WhenShown("外层", [&](QWidget*) {
    UiTest::WhenShown("内层", [&](QWidget*) { inner.Accept(); });
    // The inner dialog is opened from the outer one's shown callback, so its modal loop runs
    // nested inside the outer loop.
    inner.Open();
    order << "inner returned";
    hostEnabledAfterInner = IsWindowEnabled(host);
    outerVisibleAfterInner = outer.isVisible();
    // The outer loop must still be running: close it a little later.
    QTimer::singleShot(20, &outer, [&]() {
      order << "outer closing";
      outer.close();
    });
  });
  outer.Open();
  order << "outer returned";

  EXPECT_EQ(order, QStringList({"inner returned", "outer closing", "outer returned"}));
  EXPECT_EQ(inner.Result, 1);
  EXPECT_EQ(outer.Result, 2);
  // The inner close re-enables the host while the outer dialog is open.
  EXPECT_TRUE(hostEnabledAfterInner);
  EXPECT_TRUE(outerVisibleAfterInner);
}

TEST_F(KxDialogTest, NonModalDialogReturnsAtOnce) {
  ProbeDialog dialog(host, &facade, "非模态");
  // Cleared after construction, so Open shows the dialog and returns at once with Result still 2.
  // It runs no modal loop and leaves the host enabled.
  dialog.setWindowModality(Qt::NonModal);
  dialog.Open();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Result, 2);
  EXPECT_TRUE(IsWindowEnabled(host));
  EXPECT_FALSE(facade.windowLines.contains("\"非模态\"窗口: 启动模态"));
  dialog.close();
}

TEST_F(KxDialogTest, WithoutHostTheDialogIsNotModal) {
  // Without a host window, Open does not go modal even though the constructor asked for
  // application modality.
  ProbeDialog dialog(nullptr, &facade, "无宿主");
  dialog.Open();
  EXPECT_TRUE(dialog.isVisible());
  dialog.close();
  EXPECT_FALSE(facade.windowLines.contains("\"无宿主\"窗口: 启动模态"));
}

TEST_F(KxDialogTest, DestroyLogsAndLongTitlesAreCut) {
  { ProbeDialog dialog(host, &facade, QString(300, QChar(u'长'))); }
  ASSERT_FALSE(facade.windowLines.isEmpty());
  const QString last = facade.windowLines.last();
  EXPECT_EQ(last.size(), 259);
  EXPECT_TRUE(last.startsWith("销毁\""));
}

}  // namespace
