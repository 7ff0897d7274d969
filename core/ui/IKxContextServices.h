#pragma once
// What the user interface asks of the plug-in context directly: a confirmed
// settings dialog sends the product models to the docker. The core hands its
// implementation to the facade at start-up (the user interface cannot link
// the core); until it does, the request does nothing.

class IKxContextServices {
 public:
  virtual ~IKxContextServices() = default;

  virtual void SendProductModels() = 0;
};
