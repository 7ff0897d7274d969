#pragma once
// A window titled "KxC_ATLQT_1" under the parent, playing the docker: it
// records the frames and the codes (messages from WM_USER on) it receives
// and, when given an answer, answers a code the way the docker does.
#include "ChannelFrames.h"

#include <functional>
#include <optional>
#include <vector>

namespace kxtest {

class FakeDocker {
 public:
  explicit FakeDocker(HWND parent);
  ~FakeDocker();
  FakeDocker(const FakeDocker&) = delete;
  FakeDocker& operator=(const FakeDocker&) = delete;

  HWND window() const { return window_; }

  std::vector<ChannelFrame> frames;
  std::vector<UINT> codes;

  // A code is answered with a frame of the kind `answerKind` names for it
  // (none when it names none), carrying `answer`, sent to `answerTo`.
  std::optional<KxUI::ProtoBuf::ZaRovavozMessage> answer;
  std::function<const char*(UINT code, LPARAM lParam)> answerKind;
  HWND answerTo = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  void OnCode(UINT code, LPARAM lParam);

  HWND window_ = nullptr;
};

}  // namespace kxtest
