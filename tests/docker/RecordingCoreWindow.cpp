/*
 * Creates a child window of the host with the given title and stores the object pointer in the
 * window's GWLP_USERDATA, so the static window procedure can find the object, record each message
 * in arrival order and then run onMessage. WM_COPYDATA messages that decode as frames are also
 * split into type name, raw bytes and parsed panel values. The destructor clears that pointer
 * before destroying the window, so later messages fall through to DefWindowProcW. Values builds
 * the panel values that frames without a bleed type carry.
 */
#include "RecordingCoreWindow.h"

namespace kxtest {

namespace {
const wchar_t kClassName[] = L"KxTestCoreWindow";
}

RecordingCoreWindow::RecordingCoreWindow(HWND host, const char* title) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &RecordingCoreWindow::WndProc;
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // refused after the first time; the class stays
  // The object pointer is stored only after creation, so creation messages see no object and go to
  // DefWindowProcW.
  hwnd_ = CreateWindowExA(0, "KxTestCoreWindow", title, WS_CHILD, 0, 0, 0, 0, host, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingCoreWindow::~RecordingCoreWindow() {
  if (IsWindow(hwnd_)) {
    // Cleared first, so messages sent during DestroyWindow are not recorded into an object being
    // destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK RecordingCoreWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingCoreWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Creation and destruction messages are never recorded, even while the object pointer is set.
  if (!self || message == WM_NCCREATE || message == WM_CREATE || message == WM_DESTROY || message == WM_NCDESTROY)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  ReceivedMessage received;
  received.message = message;
  received.wParam = wParam;
  received.lParam = lParam;
  if (message == WM_COPYDATA) {
    // A WM_COPYDATA that does not decode as a frame is still recorded, with isFrame left false.
    if (auto frame = DecodeFrame(reinterpret_cast<const COPYDATASTRUCT*>(lParam))) {
      received.isFrame = true;
      received.typeName = frame->typeName;
      received.rawData = frame->rawData;
      received.values = frame->values;
    }
  }
  self->received_.push_back(received);
  // Runs after recording, so Received() already includes this message when the callback looks.
  if (self->onMessage) self->onMessage(self->received_.back());
  return 0;
}

KxUI::ProtoBuf::ZaRovavozMessage Values(double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                                        double standardWidth, double standardHeight) {
  auto values = PanelValues(bleedWidth, edgeFault, finalWidth, finalHeight, standardWidth, standardHeight, 0);
  // PanelValues sets bleed type 0; clearing it leaves the field unset, matching frames that carry
  // no bleed type.
  values.clear_bleedtype();  // these frames carry no bleed type
  return values;
}

}  // namespace kxtest
