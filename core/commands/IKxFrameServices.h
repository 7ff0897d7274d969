#pragma once
// What the command and save layers call of the plug-in frame: the docker's
// side of the channel and the log. The frame implements it (KxFrameServices)
// and hands it to both layers with the context.
#include <windows.h>

#include <cstdarg>

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google

class IKxFrameServices {
 public:
  virtual ~IKxFrameServices() = default;

  // Whether the host's frame shows the docker.
  virtual bool IsDockerShown() = 0;
  // The docker's message window under the host's main window, or null.
  virtual HWND FindDockerWindow() = 0;
  // Sends one frame to the docker's window when there is one.
  virtual void SendFrameToDocker(const char* typeName, const google::protobuf::MessageLite& payload) = 0;
  // Logs the error currently being handled, naming where it was stopped.
  virtual void LogCurrentException(const char* where) noexcept = 0;
  // The log front end's one formatting path, at a priority of IKxLogger's.
  [[gnu::format(printf, 3, 0)]] virtual void LogV(int priority, const char* format, va_list args) = 0;
};
