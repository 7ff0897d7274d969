/*
 * Turns the client's last call into a user message. The transfer error wins; otherwise only a
 * non-2xx status counts, and status 0 (no answer) gives empty.
 */
#include "KxTransferFailure.h"

#include "KxIClient.h"

namespace KxUI {
namespace Threads {

QString TransferFailureMessage(const KxI::KxIClient& client) {
  if (!client.TransferError().empty())
    return QString::fromUtf8("网络传输出错: ") + QString::fromStdString(client.TransferError());
  const long status = client.HttpStatus();
  if (status != 0 && (status < 200 || status > 299))
    return QString::fromUtf8("服务器应答出错: HTTP ") + QString::number(status);
  return QString();
}

}  // namespace Threads
}  // namespace KxUI
