/*
 * Pins down the window-message behaviour the platform layer has to give: nested sends, posting and
 * pumping, GetMessage loops ending on WM_QUIT, Qt and Windows loops serving each other,
 * FindWindowEx lookups, handles, class registration and registered message ids. The fixture
 * registers "KxTestWindow" with NestingProc once per process and makes a fresh host window for
 * each test. NestingProc appends messages to a global list that SetUp clears, and SetUp also drops
 * posted leftovers through kx::DiscardPostedMessages, so each test sees only the messages it
 * caused.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestApp.h"
#include "kxplatform/MessageLoop.h"

namespace {

// Answered and returned before NestingProc's recording step, so although it is WM_USER + 1 it
// never shows up in received.
const UINT kNest = WM_USER + 1;
// Global because NestingProc is a free window procedure with no place for state; each entry is the
// window and its message, in arrival order.
std::vector<std::pair<HWND, UINT>> received;

// Answers kNest(depth) by sending kNest(depth-1) to itself and adding one.
LRESULT CALLBACK NestingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kNest) {
    // Depth 3 goes 3, 2, 1, 0; the innermost returns 100 and each level adds one on the way out:
    // 101, 102, 103.
    if (wParam == 0) return 100;
    return SendMessageW(hwnd, kNest, wParam - 1, 0) + 1;
  }
  // Records every message from WM_USER up plus WM_DESTROY and WM_COMMAND, and still passes them on
  // to DefWindowProcW.
  if (msg >= WM_USER || msg == WM_DESTROY || msg == WM_COMMAND) received.emplace_back(hwnd, msg);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class WindowMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    kx::DiscardPostedMessages();
    // Registering the class again fails, as CreationRules checks, so it happens on the first SetUp
    // only; if the ASSERT fails, registered stays false.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = NestingProc;
      wc.lpszClassName = L"KxTestWindow";
      ASSERT_NE(RegisterClassExW(&wc), 0);
      registered = true;
    }
    host_ = CreateWindowExW(0, L"KxTestWindow", L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    // IsWindow is false for nullptr and for a destroyed window, so TearDown does no harm when
    // SetUp failed or the host is already gone.
    if (IsWindow(host_)) DestroyWindow(host_);
  }
  HWND Child(const wchar_t* title, HWND parent) {
    return CreateWindowExW(0, L"KxTestWindow", title, WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  }
  HWND host_ = nullptr;
};

TEST_F(WindowMessages, NestedSendsReturnEachInnerResult) {
  EXPECT_EQ(SendMessageW(host_, kNest, 0, 0), 100);
  EXPECT_EQ(SendMessageW(host_, kNest, 3, 0), 103);  // a send inside a send inside a send
  HWND gone = Child(L"gone", host_);
  DestroyWindow(gone);
  // A send to a destroyed handle gives 0 instead of reaching NestingProc.
  EXPECT_EQ(SendMessageW(gone, kNest, 1, 0), 0);
}

TEST_F(WindowMessages, PostedMessageWaitsForAPump) {
  ASSERT_TRUE(PostMessageW(host_, WM_USER + 7, 0, 0));
  EXPECT_TRUE(received.empty());
  // Nothing reaches the procedure until the queue is pumped; the pump reports how many messages it
  // dispatched.
  EXPECT_EQ(kx::PumpPostedMessages(), 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].second, WM_USER + 7u);
  HWND gone = Child(L"gone", host_);
  DestroyWindow(gone);
  EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
}

TEST_F(WindowMessages, GetMessageLoopDispatchesUntilQuit) {
  // Posted before the loop starts, so it is dispatched first and received[0] is WM_USER + 2.
  PostMessageW(host_, WM_USER + 2, 0, 0);
  // Posted from another thread while the loop waits.
  std::thread other([this] {
    PostMessageW(host_, WM_USER + 3, 0, 0);
    // Targets the thread owning host_, the test thread; GetMessageW then returns 0 and leaves
    // WM_QUIT with wParam 5 in msg.
    PostThreadMessageW(GetWindowThreadProcessId(host_, nullptr), WM_QUIT, 5, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  other.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 5u);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].second, WM_USER + 3u);
}

TEST_F(WindowMessages, RunningQtLoopsDeliverPostedMessages) {
  kxtest::App();
  PostMessageW(host_, WM_USER + 4, 0, 0);
  QEventLoop loop;
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_EQ(received.size(), 1u);

  // A modal dialog's loop delivers them too; the quit request stays for GetMessage.
  QDialog dialog;
  bool deliveredWhileModal = false;
  // Runs inside dialog.exec(); WM_USER + 5 is delivered during the modal loop, while the quit is
  // left queued, so the final GetMessageW returns FALSE.
  QTimer::singleShot(0, [&] {
    PostMessageW(host_, WM_USER + 5, 0, 0);
    PostQuitMessage(0);
  });
  QTimer::singleShot(150, &dialog, [&] {
    deliveredWhileModal = received.size() == 2 && received[1].second == WM_USER + 5u;
    dialog.accept();
  });
  dialog.exec();
  EXPECT_TRUE(deliveredWhileModal);
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
}

TEST_F(WindowMessages, NestedGetMessageLoopKeepsQtAlive) {
  kxtest::App();
  // As a modal dialog does: a Qt timer (a Qt event) ends the Windows loop.
  QTimer::singleShot(20, [this] { PostMessageW(host_, WM_USER + 6, 0, 0); });
  // The quit at 60 ms comes after the post at 20 ms, so WM_USER + 6 is dispatched before the loop
  // ends.
  QTimer::singleShot(60, [] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].second, WM_USER + 6u);
}

TEST_F(WindowMessages, FindWindowExSeesDirectChildrenOnly) {
  HWND a = Child(L"KxC_ATLQT_1", host_);
  HWND middle = Child(L"Middle", host_);
  HWND grandchild = Child(L"Deep", middle);
  HWND b = Child(L"kxc_atlqt_1", host_);
  ASSERT_TRUE(a && middle && grandchild && b);
  // The host's search does not descend into middle; the grandchild is found only from its own
  // parent.
  EXPECT_EQ(FindWindowExW(host_, nullptr, nullptr, L"Deep"), nullptr);
  EXPECT_EQ(FindWindowExW(middle, nullptr, nullptr, L"Deep"), grandchild);
  // Newest child first; titles compare ignoring case; narrow form finds the same.
  EXPECT_EQ(FindWindowExW(host_, nullptr, nullptr, L"KxC_ATLQT_1"), b);
  // b is newer than a, so it is found first; searching after b finds a, and after a nothing is
  // left.
  EXPECT_EQ(FindWindowExA(host_, b, "KxTestWindow", "KxC_ATLQT_1"), a);
  EXPECT_EQ(FindWindowExW(host_, a, nullptr, L"KxC_ATLQT_1"), nullptr);
  EXPECT_EQ(GetParent(grandchild), middle);

  // Destroying middle destroys its child too, whose WM_DESTROY is recorded exactly once.
  DestroyWindow(middle);
  EXPECT_FALSE(IsWindow(grandchild));
  EXPECT_EQ(std::count(received.begin(), received.end(), std::make_pair(grandchild, UINT(WM_DESTROY))), 1);
  EXPECT_EQ(FindWindowExW(middle, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowMessages, HandlesSurviveAnIntAndAreNeverReused) {
  HWND child = Child(L"c", host_);
  // Cut to an int and sign-extended back, the handle must compare equal and still answer kNest (1
  // gives 101).
  int asInt = static_cast<int>(reinterpret_cast<intptr_t>(child));
  HWND back = reinterpret_cast<HWND>(static_cast<intptr_t>(asInt));
  EXPECT_EQ(back, child);
  EXPECT_EQ(SendMessageW(back, kNest, 1, 0), 101);
  DestroyWindow(child);
  HWND next = Child(L"c", host_);
  EXPECT_NE(next, child);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowMessages, CreationRules) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  // Differs from the fixture's class only in case, so registration fails with
  // ERROR_CLASS_ALREADY_EXISTS.
  wc.lpszClassName = L"kxtestwindow";
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Child(L"orphan", nullptr), nullptr);
  // With WS_POPUP, host_ becomes the owner stored as GWLP_HWNDPARENT; the window is top-level,
  // found by FindWindowW but not among host_'s children.
  HWND top = CreateWindowExW(0, L"KxTestWindow", L"Owned", WS_POPUP, 0, 0, 10, 10, host_, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(top, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(host_));
  EXPECT_EQ(FindWindowExW(host_, nullptr, nullptr, L"Owned"), nullptr) << "an owned window is no child";
  EXPECT_EQ(FindWindowW(nullptr, L"Owned"), top);
}

// A class cannot be given back while a window of it exists; once the last
// one is gone it can, and the name is free for a new procedure.
TEST_F(WindowMessages, ClassStaysWhileItHasWindows) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"KxTestUnregister";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  HWND child = CreateWindowExW(0, L"KxTestUnregister", L"c", WS_CHILD, 0, 0, 0, 0, host_, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  // The lower-case name matches too, but the class still has a window, so it stays and the child
  // lives on.
  EXPECT_FALSE(UnregisterClassW(L"kxtestunregister", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  EXPECT_TRUE(IsWindow(child));
  DestroyWindow(child);
  EXPECT_TRUE(UnregisterClassW(L"KxTestUnregister", nullptr));
  EXPECT_FALSE(UnregisterClassW(L"KxTestUnregister", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
  // Same name, new procedure: the next child answers kNest through NestingProc (2 gives 102).
  wc.lpfnWndProc = NestingProc;
  ASSERT_NE(RegisterClassExW(&wc), 0);
  child = CreateWindowExW(0, L"KxTestUnregister", L"c", WS_CHILD, 0, 0, 0, 0, host_, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessageW(child, kNest, 2, 0), 102) << "the new class's procedure answers";
  DestroyWindow(child);
  // Unregistering at the end frees the name for another run of this test in the same process.
  EXPECT_TRUE(UnregisterClassW(L"KxTestUnregister", nullptr));
}

TEST(RegisteredMessages, SameNameSameIdFromAnyThread) {
  UINT id = RegisterWindowMessageW(L"ZUR_KxC_MESSAGE");
  EXPECT_GE(id, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("zur_kxc_message"), id);
  EXPECT_NE(RegisterWindowMessageW(L"ZUR_KxC_MESSAGE_2"), id);
  std::vector<UINT> ids(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < ids.size(); ++i)
    threads.emplace_back([&ids, i] { ids[i] = RegisterWindowMessageW((L"Shared." + std::to_wstring(i % 2)).c_str()); });
  for (auto& t : threads) t.join();
  for (size_t i = 2; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i % 2]);
  EXPECT_NE(ids[0], ids[1]);
}

}  // namespace
