#pragma once
// The facade's narrow logger, handed to the layers below it (the store, the
// preflight run): each line goes to the facade's log at its priority.
#include <IKxLogger.h>

class IKxCorelDRAWUI;

class KxFacadeLogger : public IKxLogger {
 public:
  explicit KxFacadeLogger(IKxCorelDRAWUI& facade) : facade_(facade) {}

  void LogText(int priority, const char* text) override;

 private:
  IKxCorelDRAWUI& facade_;
};
