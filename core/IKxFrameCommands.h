#pragma once
// The core frame's own commands that the message window starts: the
// settings, the update check and the frames it sends to the docker. The
// frame implements them (KxFrameCommands).
#include <windows.h>

class IKxFrameCommands {
 public:
  virtual ~IKxFrameCommands() = default;

  virtual void OnSettingsCommand() = 0;
  virtual void OnCheckUpdateCommand() = 0;
  virtual void SendProductModels() = 0;
  virtual void SendShowData() = 0;
  virtual void RelayToDocker(WPARAM wParam, LPARAM lParam) = 0;
};
