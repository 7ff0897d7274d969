#pragma once
// What a web call that the service answered with no word of its own tells
// the user, as the catalogue tells it.
#include <QString>

namespace KxI {
class KxIClient;
}

namespace KxUI {
namespace Threads {

// Why the client's last call failed: the transfer's reason ("网络传输出错: …",
// a reset, a cut or oversized answer, a stall), else an HTTP error status
// ("服务器应答出错: HTTP n"); empty when the transfer went through.
QString TransferFailureMessage(const KxI::KxIClient& client);

}  // namespace Threads
}  // namespace KxUI
