#pragma once
// What the command and save layers call of the frame, for the context that
// owns it: the docker's side of the channel and the context's log.
#include <IKxFrameServices.h>

class KxPluginContext;

class KxFrameServices : public IKxFrameServices {
 public:
  explicit KxFrameServices(KxPluginContext& context) : context_(context) {}

  bool IsDockerShown() override;
  HWND FindDockerWindow() override;
  void SendFrameToDocker(const char* typeName, const google::protobuf::MessageLite& payload) override;
  void LogCurrentException(const char* where) noexcept override;
  [[gnu::format(printf, 3, 0)]] void LogV(int priority, const char* format, va_list args) override;

 private:
  KxPluginContext& context_;
};
