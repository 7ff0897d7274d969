#pragma once
// The plug-in context's and the save layer's services as the facade calls
// them, recorded.

#include "IKxContextServices.h"
#include "IKxJobSheetServices.h"

#include <QStringList>

#include <functional>

class RecordingContextServices : public IKxContextServices, public IKxJobSheetServices {
 public:
  QStringList calls;
  // Runs inside SendProductModels, to look at what was written by then.
  std::function<void()> onSendProductModels;

  void SendProductModels() override {
    calls.append("SendProductModels");
    if (onSendProductModels) onSendProductModels();
  }
  void GenerateOrderSheet() override { calls.append("GenerateOrderSheet"); }
  void SaveOrderSheet() override { calls.append("SaveOrderSheet"); }
  void DeleteOrderSheetPages() override { calls.append("DeleteOrderSheetPages"); }
};
