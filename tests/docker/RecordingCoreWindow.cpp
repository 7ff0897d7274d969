#include "RecordingCoreWindow.h"

#include "RawProtoBuf.pb.h"

namespace kxtest {

namespace {
const wchar_t kClassName[] = L"KxTestCoreWindow";
}

UINT ChannelId() { return RegisterWindowMessageW(L"ZUR_KxC_MESSAGE"); }

RecordingCoreWindow::RecordingCoreWindow(HWND host, const char* title) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &RecordingCoreWindow::WndProc;
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // refused after the first time; the class stays
  hwnd_ = CreateWindowExA(0, "KxTestCoreWindow", title, WS_CHILD, 0, 0, 0, 0, host, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingCoreWindow::~RecordingCoreWindow() {
  if (IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK RecordingCoreWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingCoreWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || message == WM_NCCREATE || message == WM_CREATE || message == WM_DESTROY || message == WM_NCDESTROY)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  ReceivedMessage received;
  received.message = message;
  received.wParam = wParam;
  received.lParam = lParam;
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (record && record->dwData == ChannelId()) {
      KxC::Quillmark::KxProtoBuf::RawProtoBuf frame;
      frame.ParsePartialFromArray(record->lpData, static_cast<int>(record->cbData));
      received.isFrame = true;
      received.typeName = frame.typename_();
      received.rawData = frame.rawdata();
      received.values.ParsePartialFromString(frame.rawdata());
    }
  }
  self->received_.push_back(received);
  if (self->onMessage) self->onMessage(self->received_.back());
  return 0;
}

LRESULT SendFrame(HWND target, HWND sender, const std::string& typeName, const std::string& payload) {
  KxC::Quillmark::KxProtoBuf::RawProtoBuf frame;
  frame.set_typename_(typeName);
  frame.set_rawdata(payload);
  std::string bytes;
  frame.SerializePartialToString(&bytes);
  COPYDATASTRUCT record;
  record.dwData = ChannelId();
  record.cbData = static_cast<DWORD>(bytes.size());
  record.lpData = bytes.data();
  return SendMessageW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&record));
}

KxUI::ProtoBuf::ZaRovavozMessage Values(double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                                         double standardWidth, double standardHeight) {
  KxUI::ProtoBuf::ZaRovavozMessage values;
  values.set_bleedwidth(bleedWidth);
  values.set_edgefault(edgeFault);
  values.set_finalwidth(finalWidth);
  values.set_finalheight(finalHeight);
  values.set_standardwidth(standardWidth);
  values.set_standardheight(standardHeight);
  return values;
}

}  // namespace kxtest
