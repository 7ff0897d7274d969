/*
 * Holds one account's fields as Qt values behind plain getters and setters; each setter takes its
 * value and moves it into the field. UserType alone is public, so the facade's direct reads and
 * GetUserType reach the same field. As a QObject, a user is deleted along with its parent.
 */
#pragma once
// One print-service account: the logged-in user or a remembered one.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <utility>

namespace KxUI {
namespace Models {

class KxUser : public QObject {
  Q_OBJECT

 public:
  // Takes a parent but gives it no default. With a parent, the user goes when the parent is
  // deleted; with null, whoever holds it must delete it.
  explicit KxUser(QObject* parent);

  QString GetAreaID() const { return AreaID; }
  QString GetAreaName() const { return AreaName; }
  QString GetCompanyName() const { return CompanyName; }
  QString GetSpare() const { return Spare; }
  QString GetUserID() const { return UserID; }
  QString GetUserName() const { return UserName; }
  QString GetLevelName() const { return LevelName; }
  QString GetWebSizeID() const { return WebSizeID; }
  QDateTime GetLoginTime() const { return LoginTime; }
  QString GetWebSiteIDGuid() const { return WebSiteIDGuid; }
  int GetUserType() const { return UserType; }

  void SetAreaID(QString value) { AreaID = std::move(value); }
  void SetAreaName(QString value) { AreaName = std::move(value); }
  void SetCompanyName(QString value) { CompanyName = std::move(value); }
  void SetSpare(QString value) { Spare = std::move(value); }
  void SetUserID(QString value) { UserID = std::move(value); }
  void SetUserName(QString value) { UserName = std::move(value); }
  void SetLevelName(QString value) { LevelName = std::move(value); }
  void SetWebSizeID(QString value) { WebSizeID = std::move(value); }
  void SetLoginTime(QDateTime value) { LoginTime = std::move(value); }
  void SetWebSiteIDGuid(QString value) { WebSiteIDGuid = std::move(value); }
  void SetUserType(int value) { UserType = value; }

  // Read directly by the facade (plain-user test, copy after login).
  int UserType = 0;

 private:
  QString AreaID;
  QString AreaName;
  QString CompanyName;
  QString Spare;
  QString UserID;
  QString UserName;
  QString LevelName;
  QString WebSizeID;
  // Stays a default, invalid QDateTime until SetLoginTime gives it a value.
  QDateTime LoginTime;
  QString WebSiteIDGuid;
};

}  // namespace Models
}  // namespace KxUI
