#pragma once
// The remembered user the end-to-end tests start with, written through the
// store as a login would.
#include "KxLocalConfig.h"
#include "KxUser.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace UiTest {

inline void RememberTester(KxLocalConfig& config) {
  KxUI::Models::KxUser user(nullptr);
  user.SetUserID(QStringLiteral("1"));
  user.SetUserName(QStringLiteral("tester"));
  user.SetCompanyName(QStringLiteral("星河印务"));
  user.SetLoginTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
  config.SaveUser(&user);
}

}  // namespace UiTest
