#pragma once
// Logs a user in to the print service on a worker thread: the login, then
// the account's information or the distributor check with its web-user list.
// Every run ends with exactly one of LoginSuccess and LoginFailed.
#include "KxIClient.h"
#include "KxIText.h"
#include "KxWorkerThread.h"

#include <QString>

#include <string>

namespace KxI {
class KxIRequest;
class KxIResponse;
}  // namespace KxI

namespace KxUI {
namespace Models {
class KxUser;
}

namespace Threads {

class KxLoginThread : public KxWorkerThread {
  Q_OBJECT

 public:
  static constexpr size_t kMacBufferSize = 32;
  static constexpr size_t kSystemsBufferSize = 100;
  // Texts of an answer that are kept and stored in "user.db" (ids, names)
  // are refused past this many bytes: the login then fails as for an
  // answer that is not usable.
  static constexpr size_t kMaxStoredTextBytes = 512;

  explicit KxLoginThread(QObject* parent);
  ~KxLoginThread() override;

  // Texts in the local 8-bit code page; a copy is kept, null leaves none.
  void SetUserName(const char* userName);
  void SetPassword(const char* password);

  // Filled by the runs; read only after LoginSuccess. A Qt child of the
  // thread, never cleared: each run sets only the fields of its path.
  Models::KxUser* GetUser() const { return User; }

  // Writes the machine's network address into buffer (kMacBufferSize bytes)
  // when there is one; leaves it as it is otherwise.
  static void GetMacAddress(char* buffer);
  static const char* GetSystemName();
  // "%s (%d)": the system name and 64 or 32.
  static std::string GetSystems();

 signals:
  void LoginSuccess();
  void LoginFailed(QString message);

 protected:
  void run() override;

 private:
  bool RunSequence(QString* message);
  bool IsInternalAccount() const;
  void SetInternalUser();
  bool Login(QString* message);
  bool GetUserInfo(QString* message);
  bool GetSeversUserInfo(QString* message, bool* isDistributor);
  bool GetCustomList(const char* uid, char* buffer, size_t size, QString* message);
  // Sets the product API's envelope values for method.
  static void PrepareEnvelope(KxI::KxIRequest& request, const char* method);
  // Posts and tells whether the answer is a success; sets message otherwise.
  bool Call(KxI::KxIRequest& request, KxI::KxIResponse& response, QString* message);

  KxI::KxIText UserName;
  KxI::KxIText Password;
  Models::KxUser* User;
  KxI::KxIClient Client;
};

}  // namespace Threads
}  // namespace KxUI
