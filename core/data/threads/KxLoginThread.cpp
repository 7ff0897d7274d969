/*
 * Logs a user in on the worker thread. run() turns RunSequence's result into one LoginSuccess or
 * LoginFailed, and an exception counts as failure with an empty message. The internal account is
 * accepted with no network at all. Any other account goes through Login and then, by user type,
 * GetUserInfo directly, or the distributor check, which may lead through GetCustomList to
 * GetUserInfo. Every request shares PrepareEnvelope and Call. Each step reads the user id that an
 * earlier step wrote into User, so the order of the steps matters.
 */
#include "KxLoginThread.h"

#include "KxIWebGetCustom.h"
#include "KxIWebLogin.h"
#include "KxIWebSeversUserInfo.h"
#include "KxIWebUserInfo.h"
#include "KxSystemFacts.h"
#include "KxTextCompare.h"
#include "KxTransferFailure.h"
#include "KxUser.h"
#include "KxWebSettings.h"
#include "KxWebText.h"

#include "kxplatform/Clock.h"

#include <QDateTime>

#include <cstdio>
#include <cstring>

namespace KxUI {
namespace Threads {

using namespace KxI;
using namespace KxI::Web;

namespace {

// Null texts pass, and every other text must be at most kMaxStoredTextBytes (512) bytes. A
// 513-byte guid makes the whole answer unusable.
bool Storable(std::initializer_list<const char*> texts) {
  for (const char* text : texts)
    if (text && std::strlen(text) > KxLoginThread::kMaxStoredTextBytes) return false;
  return true;
}

QString UnusableAnswer() { return NetworkErrorMessage("登录时发生网络错误 #%0", 1); }

}  // namespace

// User is a Qt child of the thread and is destroyed with it.
KxLoginThread::KxLoginThread(QObject* parent) : KxWorkerThread(parent), User(new Models::KxUser(this)) {
  Client.SetStopFlag(StopFlag());
}

KxLoginThread::~KxLoginThread() { Stop(); }

void KxLoginThread::SetUserName(const char* userName) { UserName.Set(userName); }

void KxLoginThread::SetPassword(const char* password) { Password.Set(password); }

void KxLoginThread::run() {
  QString message;
  bool success = false;
  try {
    success = RunSequence(&message);
  } catch (...) {
    success = false;
    message.clear();
  }
  if (success)
    emit LoginSuccess();
  else
    emit LoginFailed(message);
}

// A distributor whose type is not 2 makes four posts in this order: Login, KxcSeversUserInfo,
// GetCustomList and KxcUserInfo.
bool KxLoginThread::RunSequence(QString* message) {
  if (IsInternalAccount()) {
    SetInternalUser();
    return true;
  }
  if (!Login(message)) return false;
  // User type 2 from the login answer skips the distributor check and the custom list.
  if (User->UserType == 2) return GetUserInfo(message);

  bool isDistributor = false;
  if (!GetSeversUserInfo(message, &isDistributor)) return false;
  if (!isDistributor) {
    User->SetUserType(0);
    User->SetUserName(FromAnsi(UserName.Get()));
    User->SetCompanyName(FromAnsi(UserName.Get()));
    return true;
  }

  User->SetUserType(1);
  // The buffer is zero-filled, so an answer that writes nothing leaves an empty id, which the
  // check below reports as a missing account.
  char webUserId[KxIWebGetCustomResponseContent::kTargetSize] = {};
  const QByteArray uid = ToAnsi(User->GetUserID());
  if (!GetCustomList(uid.constData(), webUserId, sizeof webUserId, message)) return false;
  if (!webUserId[0]) {
    *message = QString::fromUtf8("登录账号不存在");
    return false;
  }
  // The login id is replaced by the web-user id before GetUserInfo, which sends whatever id User
  // holds.
  User->SetUserID(FromAnsi(webUserId));
  return GetUserInfo(message);
}

// Matches only when both configured values are non-empty and both given texts are set. The user
// name and the password are both compared ignoring ASCII case.
bool KxLoginThread::IsInternalAccount() const {
  const std::string internalUser = KxWebSettings::InternalUser();
  const std::string internalPassword = KxWebSettings::InternalPassword();
  if (internalUser.empty() || internalPassword.empty() || UserName.IsNull() || Password.IsNull()) return false;
  return EqualsIgnoringAsciiCase(UserName.Get(), internalUser) &&
         EqualsIgnoringAsciiCase(Password.Get(), internalPassword);
}

// The internal account gets fixed values with no request made, so no login time or level name is
// set here.
void KxLoginThread::SetInternalUser() {
  User->SetUserID(QStringLiteral("0"));
  User->SetUserName(QStringLiteral("_RaDiza"));
  User->SetCompanyName(FromAnsi(KxWebSettings::InternalUser().c_str()));
  User->SetAreaID(QStringLiteral("0"));
  User->SetAreaName(QStringLiteral("0"));
  User->SetWebSizeID(QStringLiteral("0"));
  User->SetSpare(QString());
  User->SetUserType(0);
}

// Every login request carries the same key, versions, client code and client name; only the method
// differs.
void KxLoginThread::PrepareEnvelope(KxIRequest& request, const char* method) {
  request.SetKey(KxWebSettings::AppKey().c_str());
  request.SetMethod(method);
  request.SetApiVersion(WebValues::ApiVersion);
  request.SetClientVersion(WebValues::ClientVersion);
  request.SetClientCode(WebValues::ClientCode);
  request.SetClientName(WebValues::ClientName);
}

// Exceptions are not caught here; they reach run(). A nonzero post code gives a network message. A
// status other than 1 gives the service's message, or TransferFailureMessage when the service sent
// none.
bool KxLoginThread::Call(KxIRequest& request, KxIResponse& response, QString* message) {
  const int code = Client.Post(KxWebSettings::ProductApiUrl().c_str(), request, response);
  if (code != 0) {
    *message = NetworkErrorMessage("登录时发生网络错误 #%0", code);
    return false;
  }
  if (response.GetStatus() == 1) return true;
  *message = FromAnsi(response.GetMessage());
  if (message->isEmpty()) *message = TransferFailureMessage(Client);
  return false;
}

bool KxLoginThread::Login(QString* message) {
  char mac[kMacBufferSize] = {};
  // The address stays an empty string when none is found.
  GetMacAddress(mac);
  const std::string systems = GetSystems();

  KxIWebLoginRequestContent content;
  content.SetUserName(UserName.Get());
  content.SetPassword(Password.Get());
  content.SetMac(mac);
  content.SetSystems(systems.c_str());
  KxIWebLoginRequest request;
  PrepareEnvelope(request, "lorvantix.Login");
  request.SetContent(&content);

  KxIWebLoginResponse response;
  if (!Call(request, response, message)) return false;
  // When the content is not a login answer, the call still counts as success and User keeps the id
  // and type it already had.
  if (const auto* answer = dynamic_cast<const KxIWebLoginResponseContent*>(response.GetContent())) {
    if (!Storable({answer->GetUserGuid()})) {
      *message = UnusableAnswer();
      return false;
    }
    User->SetUserID(FromAnsi(answer->GetUserGuid()));
    User->SetUserType(answer->GetUserType());
  }
  return true;
}

bool KxLoginThread::GetUserInfo(QString* message) {
  const QByteArray uid = ToAnsi(User->GetUserID());
  KxIWebUserInfoRequestContent content;
  content.SetUid(uid.constData());
  KxIWebUserInfoRequest request;
  PrepareEnvelope(request, "lorvantix.KxcUserInfo");
  request.SetContent(&content);

  KxIWebUserInfoResponse response;
  if (!Call(request, response, message)) return false;
  if (const auto* answer = dynamic_cast<const KxIWebUserInfoResponseContent*>(response.GetContent())) {
    // All four texts are checked before any is stored, so an oversize answer changes nothing in
    // User.
    if (!Storable({answer->GetLoginName(), answer->GetLevelName(), answer->GetCompanyName(), answer->GetWebSiteId()})) {
      *message = UnusableAnswer();
      return false;
    }
    User->SetUserName(FromAnsi(answer->GetLoginName()));
    User->SetLevelName(FromAnsi(answer->GetLevelName()));
    User->SetCompanyName(FromAnsi(answer->GetCompanyName()));
    User->SetWebSiteIDGuid(FromAnsi(answer->GetWebSiteId()));
    User->SetLoginTime(kx::CurrentLocalDateTime());
  }
  return true;
}

bool KxLoginThread::GetSeversUserInfo(QString* message, bool* isDistributor) {
  const QByteArray uid = ToAnsi(User->GetUserID());
  const std::string key = KxWebSettings::DistributorKey();
  KxIWebSeversUserInfoRequestContent content;
  content.SetUid(uid.constData());
  content.SetKey(key.c_str());
  KxIWebUserInfoRequest request;
  PrepareEnvelope(request, "lorvantix.KxcSeversUserInfo");
  request.SetContent(&content);

  KxIWebSeversUserInfoResponse response;
  if (!Call(request, response, message)) return false;
  // isDistributor is false when the content is missing or of another type.
  const auto* answer = dynamic_cast<const KxIWebSeversUserInfoResponseContent*>(response.GetContent());
  *isDistributor = answer && answer->GetIsDistributor();
  return true;
}

bool KxLoginThread::GetCustomList(const char* uid, char* buffer, size_t size, QString* message) {
  KxIWebUserInfoRequestContent content;
  content.SetUid(uid);
  KxIWebUserInfoRequest request;
  PrepareEnvelope(request, "lorvantix.GetCustomList");
  request.SetContent(&content);

  KxIWebGetCustomResponse response;
  // The answer writes the web-user id into buffer, limited to size bytes; the return value tells
  // only whether the call succeeded.
  response.SetTarget(buffer, size);
  return Call(request, response, message);
}

// buffer is left untouched when no address is found; snprintf keeps at most 31 characters and
// always terminates.
void KxLoginThread::GetMacAddress(char* buffer) {
  const auto address = KxQueryMacAddress();
  if (!address) return;
  std::snprintf(buffer, kMacBufferSize, "%s", address->c_str());
}

const char* KxLoginThread::GetSystemName() { return KxWindowsSystemName(KxQueryOsVersion()); }

// Gives the system name followed by " (64)" on a native 64-bit system or " (32)" otherwise, cut to
// 99 characters.
std::string KxLoginThread::GetSystems() {
  char systems[kSystemsBufferSize] = {};
  std::snprintf(systems, sizeof systems, "%s (%d)", GetSystemName(), KxIsNative64Bit() ? 64 : 32);
  return systems;
}

}  // namespace Threads
}  // namespace KxUI
