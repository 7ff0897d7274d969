#pragma once
// What the user interface asks of the plug-in context directly: a confirmed
// settings dialog sends the product models to the docker, and the check
// before save makes, saves or removes the job sheet. The core hands its
// implementation to the facade at start-up (the user interface cannot link
// the core); until it does, these requests do nothing.

class IKxContextServices {
 public:
  virtual ~IKxContextServices() = default;

  virtual void SendProductModels() = 0;
  virtual void GenerateOrderSheet() = 0;
  virtual void SaveOrderSheet() = 0;
  virtual void DeleteOrderSheetPages() = 0;
};
