#pragma once
// The save, PDF and processing-bill commands the core's message window
// starts from a channel code or a menu choice. The save layer implements them.
#include <windows.h>

class IKxSaveCommands {
 public:
  virtual ~IKxSaveCommands() = default;

  virtual void OnSaveCommand() = 0;
  virtual void OnPublishPdfCommand() = 0;
  // The bill's popup menu at the cursor; its choice comes back to owner.
  virtual int ShowOrderSheetMenu(HWND owner) = 0;
  virtual void GenerateOrderSheet() = 0;
  virtual void SaveOrderSheet() = 0;
};
