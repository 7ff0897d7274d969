/*
 * Creates a child window of its own class whose procedure finds the FakeDocker through
 * GWLP_USERDATA. It appends decoded channel frames to `frames` and every message from WM_USER up
 * to `codes`, and for a code it can reply with a frame of the kind answerKind returns.
 */
#include "FakeDocker.h"

namespace kxtest {

namespace {
const wchar_t* const kDockerClass = L"KxTest_FakeDocker";
}  // namespace

FakeDocker::FakeDocker(HWND parent) {
  // Function-local static, so the class is registered once per process, however many fakes are
  // made.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FakeDocker::Proc;
    windowClass.lpszClassName = kDockerClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
  window_ = CreateWindowExW(0, kDockerClass, L"KxC_ATLQT_1", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  // Set after creation, so messages sent during CreateWindowExW see a null self and go to
  // DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FakeDocker::~FakeDocker() {
  // The parent may have taken the window with it already.
  if (IsWindow(window_)) {
    // Cleared first, so messages sent while the window is being destroyed no longer reach this
    // object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK FakeDocker::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FakeDocker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_COPYDATA) {
    // Records that are not channel frames are still answered with 0, but nothing is stored for
    // them.
    if (auto frame = DecodeFrame(reinterpret_cast<const COPYDATASTRUCT*>(lParam))) self->frames.push_back(*frame);
    return 0;
  }
  if (self && message >= WM_USER) {
    self->OnCode(message, lParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void FakeDocker::OnCode(UINT code, LPARAM lParam) {
  codes.push_back(code);
  const char* kind = answerKind ? answerKind(code, lParam) : nullptr;
  // No reply is sent unless answerKind names a kind for the code and `answer` is set. The reply's
  // sender is the fake's own window.
  if (kind && answer) SendFrame(answerTo, window_, kind, answer->SerializePartialAsString());
}

}  // namespace kxtest
