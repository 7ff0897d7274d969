/*
 * Runs the docker's end of a window-message channel. Open finds or creates the titled child window
 * and writes this object's address into its user data. WndProc reads that address on each message
 * and forwards frames and value requests to the handler. Reset clears the address so that later
 * messages are dropped. Outgoing messages are wrapped in a RawProtoBuf frame and sent as
 * WM_COPYDATA tagged with the registered channel id.
 */
#include "QCommunicator.h"

#include "ChannelFrame.h"
#include "RawProtoBuf.pb.h"

#include "KxChannelCommand.h"
#include "KxChannelWindows.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <memory>

namespace KxC::Quillmark::Communication {

namespace {

// Registered when the library is loaded, like the core does on its side.
const UINT g_channelMessage = RegisterWindowMessageW(KxChannelWindows::kChannelMessage);

QCommunicator* AttachedObject(HWND hWnd) {
  return reinterpret_cast<QCommunicator*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

// Only these six command codes reach Handle(UINT); every other non-copy message goes to the
// default handling.
bool IsValueRequest(UINT message) {
  switch (message) {
    case KxChannelCommand::Group:
    case KxChannelCommand::AutoBleed:
    case KxChannelCommand::BleedLine:
    case KxChannelCommand::StandardSize:
    case KxChannelCommand::StandardBorder:
    case KxChannelCommand::Paging: return true;
    default: return false;
  }
}

}  // namespace

// RegisterWindowMessageW gives the same id for the same string in every process, so both ends
// agree without exchanging it.
UINT ChannelMessageId() { return g_channelMessage; }

QCommunicator::QCommunicator(const wchar_t* title, MessageHandler* handler) : m_pHandler(handler) {
  // A null title becomes empty; copying wcslen plus one characters keeps the terminator.
  const wchar_t* text = title ? title : L"";
  size_t length = std::wcslen(text);
  m_szTitle = new wchar_t[length + 1];
  std::wmemcpy(m_szTitle, text, length + 1);

  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &QCommunicator::WndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = nullptr;
  wc.hIcon = nullptr;
  wc.hCursor = nullptr;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = KxChannelWindows::kDockerClass;
  wc.hIconSm = nullptr;
  // A control created earlier in this process registered it already.
  RegisterClassExW(&wc);
}

QCommunicator::~QCommunicator() { delete[] m_szTitle; }

void QCommunicator::Open(bool threaded, HWND parent) {
  if (threaded) return;  // the control never asks for the threaded window
  HWND hWnd = FindWindowExW(parent, nullptr, nullptr, m_szTitle);
  if (!hWnd) {
    hWnd = CreateWindowExW(0, KxChannelWindows::kDockerClass, m_szTitle, WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), this);
  }
  m_hWnd = hWnd;
  if (!hWnd) return;
  SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The procedure is set too because the found window may belong to another class, and its
  // messages must still pass through WndProc.
  SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QCommunicator::WndProc));
}

int QCommunicator::Reset() {
  // Unname this object in the window, unless a newer control took it over,
  // so that nothing arriving later reaches a deleted object.
  if (m_hWnd && AttachedObject(m_hWnd) == this) SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
  m_pHandler = nullptr;
  m_hWnd = nullptr;
  return 0;
}

LRESULT QCommunicator::SendTypedMessage(HWND target, const char* typeName,
                                        const google::protobuf::MessageLite& payload) {
  // The payload is serialized and wrapped with its type name, then the wrapper is serialized
  // again; the unique_ptr deletes the wrapper on return.
  std::unique_ptr<KxC::Quillmark::KxProtoBuf::RawProtoBuf> frame(MakeRawProtoBuf(typeName, SerializeMessage(payload)));
  std::string bytes = SerializeMessage(*frame);
  return SendCopyData(target, bytes.data(), static_cast<DWORD>(bytes.size()));
}

LRESULT QCommunicator::SendCopyData(HWND target, const void* bytes, DWORD length) {
  // A zero-length send still gets a one-byte buffer, so lpData is never null. SendMessageW returns
  // only after the target has handled the message, so the buffer can be freed right after.
  auto* buffer = new unsigned char[length ? length : 1];
  if (length) std::memcpy(buffer, bytes, length);
  COPYDATASTRUCT record;
  record.dwData = g_channelMessage;
  record.cbData = length;
  record.lpData = buffer;
  LRESULT result =
      SendMessageW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&record));
  delete[] buffer;
  return result;
}

LRESULT CALLBACK QCommunicator::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The window's user data names the object; it is read per message because
  // controls come and go while the window stays.
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // A copy with any other dwData is not a channel frame and is ignored.
    if (!record || record->dwData != g_channelMessage) return 0;
    KxC::Quillmark::KxProtoBuf::RawProtoBuf frame;
    // A null pointer or more than INT_MAX bytes leaves the frame empty. The parse result is not
    // checked, so the handler can receive an empty or partly filled frame.
    if (record->lpData && record->cbData <= static_cast<DWORD>(INT_MAX))
      frame.ParsePartialFromArray(record->lpData, static_cast<int>(record->cbData));
    QCommunicator* self = AttachedObject(hWnd);
    if (self && self->m_pHandler) self->m_pHandler->Handle(frame);
    return 0;
  }
  if (IsValueRequest(message)) {
    QCommunicator* self = AttachedObject(hWnd);
    if (self && self->m_pHandler) self->m_pHandler->Handle(message);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace KxC::Quillmark::Communication
