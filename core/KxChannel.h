#pragma once
// The channel protocol on the core's side: sending frames to the docker and
// decoding received codes and frames into handler calls.
#include <windows.h>

#include <string>

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google
namespace KxC {
namespace Quillmark {
namespace KxProtoBuf {
class RawProtoBuf;
}
}  // namespace Quillmark
}  // namespace KxC

class IKxChannelCommands;
class IKxFrameCommands;
class IKxSaveCommands;
class KxPluginContext;

// Where the message window's codes and frames go.
struct KxChannelTargets {
  IKxFrameCommands& frame;
  IKxChannelCommands& commands;
  IKxSaveCommands& save;
};
// The targets the context routes to; all are set while the context lives.
KxChannelTargets KxChannelTargetsOf(KxPluginContext& context);

// The docker's message window under the host's main window, or null.
HWND FindDockerWindow();
// Whether the host's frame shows the docker.
bool IsDockerShown();

std::string SerializeMessage(const google::protobuf::MessageLite& message);
KxC::Quillmark::KxProtoBuf::RawProtoBuf* MakeRawProtoBuf(const char* typeName, const std::string& bytes);
// Sends one frame to the docker's window when there is one.
void SendFrameToDocker(const char* typeName, const google::protobuf::MessageLite& payload);

// The receiving half of a frame.
void DispatchDockerCommand(const KxC::Quillmark::KxProtoBuf::RawProtoBuf& frame, IKxChannelCommands& commands);
// A channel command code; false when the message is no channel code.
bool DispatchChannelCommand(const KxChannelTargets& targets, HWND window, UINT code, WPARAM wParam, LPARAM lParam);

int SendSelectSize();
void SendShowData();
void SendProductModels();
void RelayToDocker(WPARAM wParam, LPARAM lParam);
// Code 1026: the settings dialog and, when confirmed, the quick sizes anew.
void RunSettingsCommand();
