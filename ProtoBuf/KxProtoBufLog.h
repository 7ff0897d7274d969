#pragma once
// One place where the protobuf runtime's own log lines end up. The core hands
// in its debug logger; until then the runtime's lines are dropped so they
// never reach the host's standard error.
#include <functional>
#include <string>

namespace KxUI {
namespace ProtoBuf {

using ProtoBufLogSink = std::function<void(const std::string& line)>;

// Installs the handler into the runtime and sets where its lines go;
// an empty sink drops them.
void SetProtoBufLogSink(ProtoBufLogSink sink);

}  // namespace ProtoBuf
}  // namespace KxUI
