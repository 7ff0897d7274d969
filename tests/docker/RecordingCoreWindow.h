#pragma once
// A stand-in for the core's message window: a child of the host window with
// the core's title that records every message it gets and decodes frames.
#include <ChannelFrames.h>

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace kxtest {

struct ReceivedMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool isFrame = false;                     // a WM_COPYDATA with the channel id
  std::string typeName;                     // of a frame
  std::string rawData;                      // payload bytes of a frame
  KxUI::ProtoBuf::ZaRovavozMessage values;  // payload parsed as panel values
};

class RecordingCoreWindow {
 public:
  RecordingCoreWindow(HWND host, const char* title);
  ~RecordingCoreWindow();

  HWND Window() const { return hwnd_; }
  const std::vector<ReceivedMessage>& Received() const { return received_; }
  void Clear() { received_.clear(); }
  // Runs inside the window procedure after a message was recorded.
  std::function<void(const ReceivedMessage&)> onMessage;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  std::vector<ReceivedMessage> received_;
};

KxUI::ProtoBuf::ZaRovavozMessage Values(double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                                        double standardWidth, double standardHeight);

}  // namespace kxtest
