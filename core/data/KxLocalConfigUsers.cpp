// The remembered users, "user.db".
#include "KxLocalConfig.h"

#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxTextCompare.h"
#include "KxUser.h"
#include "ZaRovavoz/KxUserLocalDB.pb.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <utility>

using KxUI::Models::KxUser;
using KxUI::ProtoBuf::KxUserConfig;
using KxUI::ProtoBuf::KxUserLocalDB;

namespace {

// A time that does not fit the file's unsigned 32-bit seconds is stored as
// the largest such value.
uint32_t ToFileTime(const QDateTime& time) {
  // An invalid time, such as a null QDateTime, is stored as the same largest value that an
  // out-of-range time gets.
  if (!time.isValid()) return UINT32_MAX;
  const qint64 seconds = time.toSecsSinceEpoch();
  // Times before 1970 or past the 32-bit limit fall back too: -5 seconds gives UINT32_MAX, and
  // 1700000000 is kept as it is.
  if (seconds < 0 || seconds > static_cast<qint64>(UINT32_MAX)) return UINT32_MAX;
  return static_cast<uint32_t>(seconds);
}

// Numeric identifiers are texts in memory and numbers in the file.
int32_t ToFileNumber(const QString& text) {
  bool ok = false;
  // Text that is not a whole base-10 int, such as "", "12a" or "  7x", is stored as 0.
  const int value = text.toInt(&ok, 10);
  return ok ? value : 0;
}

// Returns the first entry whose name equals userName, with ASCII letters compared without case,
// and sets *index only on a match when index is non-null; null when there is none.
KxUserConfig* FindUser(KxUserLocalDB* db, const std::string& userName, int* index) {
  for (int i = 0; i < db->userlist_size(); ++i) {
    if (EqualsIgnoringAsciiCase(db->userlist(i).username(), userName)) {
      if (index) *index = i;
      return db->mutable_userlist(i);
    }
  }
  return nullptr;
}

}  // namespace

void KxLocalConfig::LoadUsers(QList<KxUser*>* users, QObject* parent) {
  if (IsPathless() || !users) return;
  KxUserLocalDB db;
  const KxFileReadResult result = ReadLogged(userDbPath, &db, kMaxSettingsFileBytes, UserFileWording());
  if (result == KxFileReadResult::Missing || result == KxFileReadResult::OpenFailed) return;

  // Each entry becomes a new KxUser whose Qt parent is parent, and the numeric ids are turned back
  // into decimal text.
  for (const KxUserConfig& entry : db.userlist()) {
    auto* user = new KxUser(parent);
    user->SetUserID(QString::number(entry.userid()));
    user->SetAreaID(QString::number(entry.areaid()));
    user->SetWebSizeID(QString::number(entry.websizeid()));
    user->SetUserName(QString::fromStdString(entry.username()));
    user->SetCompanyName(QString::fromStdString(entry.companyname()));
    user->SetLevelName(QString::fromStdString(entry.levelname()));
    user->SetAreaName(QString::fromStdString(entry.areaname()));
    user->SetWebSiteIDGuid(QString::fromStdString(entry.websiteidguid()));
    user->SetLoginTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(entry.logintime())));
    user->SetUserType(entry.usertype());
    users->append(user);
  }
  // Sorts the whole list, including users it held before the call, newest login first; std::sort
  // is not stable, so users with equal login times may come out in any order.
  std::sort(users->begin(), users->end(),
            [](const KxUser* a, const KxUser* b) { return a->GetLoginTime() > b->GetLoginTime(); });
}

void KxLocalConfig::SaveUser(const KxUser* user) {
  if (!user || IsPathless()) return;
  KxUserLocalDB db;
  SettingsFileNote note;
  // When the file cannot be read for replacement, nothing is changed or written.
  if (!ReadForReplace(userDbPath, &db, kMaxSettingsFileBytes, UserFileWording(), &note, true)) return;

  const std::string userName = user->GetUserName().toStdString();
  // A user already stored under the same name, ignoring ASCII case, is overwritten in place and
  // takes the new spelling; any other name is appended.
  KxUserConfig* entry = FindUser(&db, userName, nullptr);
  if (!entry) entry = db.add_userlist();
  entry->set_username(userName);
  entry->set_userid(ToFileNumber(user->GetUserID()));
  entry->set_companyname(user->GetCompanyName().toStdString());
  entry->set_levelname(user->GetLevelName().toStdString());
  entry->set_areaid(ToFileNumber(user->GetAreaID()));
  entry->set_areaname(user->GetAreaName().toStdString());
  entry->set_websizeid(ToFileNumber(user->GetWebSizeID()));
  entry->set_logintime(ToFileTime(user->GetLoginTime()));
  entry->set_websiteidguid(user->GetWebSiteIDGuid().toStdString());
  entry->set_usertype(user->GetUserType());

  WriteReplacing(userDbPath, db, std::move(note), &UserFileWording());
}

void KxLocalConfig::RemoveUser(QString userName) {
  if (userName.isEmpty() || IsPathless()) return;
  const std::string name = userName.toStdString();
  KxUserLocalDB db;
  SettingsFileNote note;
  // An account the file does not hold is forgotten already: the store of
  // another account, or a folder this one may not write, is then no failure.
  const auto holdsUser = [&db, &name] { return FindUser(&db, name, nullptr) != nullptr; };
  if (!ReadForReplace(userDbPath, &db, kMaxSettingsFileBytes, UserFileWording(), &note, true, holdsUser)) return;

  // Only the first case-insensitive match is removed; index is set only when FindUser finds one.
  int index = 0;
  if (FindUser(&db, name, &index)) db.mutable_userlist()->DeleteSubrange(index, 1);
  WriteReplacing(userDbPath, db, std::move(note), &UserFileWording());
}
