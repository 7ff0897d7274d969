/*
 * A worker thread that asks the update API whether an upgrade exists and reports the outcome by
 * signal. run calls CheckUpdate, which builds and posts the request, checks the transport code and
 * the service status, and copies the six package texts when an upgrade is needed. The client
 * shares the thread's stop flag.
 */
#include "KxCheckUpdateThread.h"

#include "KxISoftCheckUpdate.h"
#include "KxTextCompare.h"
#include "KxTransferFailure.h"
#include "KxWebSettings.h"
#include "KxWebText.h"

namespace KxUI {
namespace Threads {

using namespace KxI;
using namespace KxI::Soft;

KxCheckUpdateThread::KxCheckUpdateThread(QObject* parent) : KxWorkerThread(parent) { Client.SetStopFlag(StopFlag()); }

// Stop runs before members such as Client are destroyed.
KxCheckUpdateThread::~KxCheckUpdateThread() { Stop(); }

void KxCheckUpdateThread::run() {
  QString message;
  bool success = false;
  try {
    success = CheckUpdate(&message);
  } catch (...) {
    success = false;
    message.clear();
  }
  if (success)
    emit CheckUpdateSuccess();
  else
    emit CheckUpdateFailed(message);
}

bool KxCheckUpdateThread::CheckUpdate(QString* message) {
  KxISoftCheckUpdateRequestContent content;
  content.SetProductCode(WebValues::ProductCode);
  content.SetProductVersion(WebValues::ProductVersion);
  KxISoftCheckUpdateRequest request;
  request.SetKey(KxWebSettings::UpdateKey().c_str());
  request.SetMethod("KxC.Soft.CheckUpdate");
  request.SetApiVersion(WebValues::ApiVersion);
  request.SetClientVersion(WebValues::ClientVersion);
  request.SetContent(&content);

  KxISoftCheckUpdateResponse response;
  const int code = Client.Post(KxWebSettings::UpdateApiUrl().c_str(), request, response);
  // A non-zero code from Post is a transport failure, and its number goes into the message.
  if (code != 0) {
    *message = NetworkErrorMessage("检查更新时发生网络错误 #%0", code);
    return false;
  }
  // Any status other than 1 is a refusal, reported with the service's message read from ANSI, or
  // the client's failure text when that message is empty.
  if (response.GetStatus() != 1) {
    *message = FromAnsi(response.GetMessage());
    if (message->isEmpty()) *message = TransferFailureMessage(Client);
    return false;
  }

  // A null code means no upgrade; the code is compared with ASCII letters ignoring case.
  NeedUpgrade = response.GetCode() && EqualsIgnoringAsciiCase(response.GetCode(), "KxC_SOFT_NEEDUPGRADE");
  const auto* answer = dynamic_cast<const KxISoftCheckUpdateResponseContent*>(response.GetContent());
  // Without an upgrade, or with content of another type, all six texts become null so that nothing
  // from an earlier check remains.
  const bool take = NeedUpgrade && answer;
  SetFileName(take ? answer->GetFileName() : nullptr);
  SetLastVersion(take ? answer->GetLastVersion() : nullptr);
  SetLastVersionName(take ? answer->GetLastVersionName() : nullptr);
  SetPackageUrl(take ? answer->GetPackageUrl() : nullptr);
  SetProductCode(take ? answer->GetProductCode() : nullptr);
  SetUpgradeInfo(take ? answer->GetUpgradeInfo() : nullptr);
  return true;
}

}  // namespace Threads
}  // namespace KxUI
