#pragma once
// The frame's own commands, on the context that owns them.
#include "IKxFrameCommands.h"

class KxPluginContext;

class KxFrameCommands : public IKxFrameCommands {
 public:
  explicit KxFrameCommands(KxPluginContext& context) : context_(context) {}

  void OnSettingsCommand() override;
  void OnCheckUpdateCommand() override;
  void SendProductModels() override;
  void SendShowData() override;
  void RelayToDocker(WPARAM wParam, LPARAM lParam) override;

 private:
  KxPluginContext& context_;
};
