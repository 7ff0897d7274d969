#pragma once
// The commands the UI facade starts from its own buttons and dialogs. The
// command layer implements them.

class IKxFacadeCommands {
 public:
  virtual ~IKxFacadeCommands() = default;

  virtual void OnAutoGroupCommand(bool named) = 0;
  // With both values -1 this only asks a shown docker for its values.
  virtual void OnSameGroupCommand(bool named, double width, double height) = 0;
  virtual void OnAutoBleedDialogCommand() = 0;
  virtual void OnStandardSizeDialogCommand() = 0;
};
