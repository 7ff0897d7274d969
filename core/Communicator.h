#pragma once
// The core's end of the channel to the docker: a hidden child window of the
// host's main window, titled by the build, that receives command codes and
// frames, and sends frames to the docker's window.
#include <windows.h>

#include <string>

// The channel's registered message; marks WM_COPYDATA frames (dwData).
UINT KxChannelMessageId();

class Communicator {
 public:
  Communicator();
  ~Communicator();
  Communicator(const Communicator&) = delete;
  Communicator& operator=(const Communicator&) = delete;

  void Create(HWND parent);
  // Destroys the message window; its procedure must not outlive the library.
  void Destroy();
  // Sends one serialized frame to target and returns its answer.
  LRESULT SendCopyData(HWND target, const std::string& bytes);

  HWND Window() const { return window; }
  const wchar_t* Title() const { return title; }

  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND window = nullptr;
  HWND parent = nullptr;
  wchar_t* title = nullptr;
  DWORD thread = 0;
};

// Gives the window class back once its window is gone; its procedure must not
// outlive the library.
void KxUnregisterCommunicatorClass();

// The window procedure's work for one message, without the error boundary.
LRESULT KxDispatchWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
