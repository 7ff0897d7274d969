#pragma once
// The docker's end of the channel: a hidden child window of the host's main
// window that hands frames and value requests to a MessageHandler, and the
// sending of frames to the core's window.
#include "MessageHandler.h"

#include <windows.h>

namespace google::protobuf {
class MessageLite;
}

namespace KxC::Quillmark::Communication {

// Id of the registered message "ZUR_KxC_MESSAGE" that marks every frame.
UINT ChannelMessageId();

class QCommunicator {
 public:
  QCommunicator(const wchar_t* title, MessageHandler* handler);
  ~QCommunicator();
  QCommunicator(const QCommunicator&) = delete;
  QCommunicator& operator=(const QCommunicator&) = delete;

  // Takes over the child of `parent` with this title, or creates it.
  // Only the unthreaded form is built; `threaded` must be false.
  void Open(bool threaded, HWND parent);
  // Detaches the handler and the window; the window then drops whatever
  // reaches it until another object opens it.
  int Reset();

  HWND Window() const { return m_hWnd; }

  LRESULT SendTypedMessage(HWND target, const char* typeName, const google::protobuf::MessageLite& payload);

  static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT SendCopyData(HWND target, const void* bytes, DWORD length);

  HWND m_hWnd = nullptr;
  HANDLE m_hStartEvent = nullptr;
  wchar_t* m_szTitle = nullptr;
  MessageHandler* m_pHandler = nullptr;
};

}  // namespace KxC::Quillmark::Communication
