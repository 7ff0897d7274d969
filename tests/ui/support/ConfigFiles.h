/*
 * Reads and writes protobuf messages as whole files, and builds a filled options record and user
 * entries with fixed values. Tests use them to seed the configuration before a start-up and to
 * inspect what was written afterwards. The two templates work for any generated message type; the
 * builders fill KxCorelDRAWDB and KxUserLocalDB.
 */
#pragma once
// Reading and writing the configuration files the way the store does, to
// prepare a start-up and to check what the facade wrote.

#include "ZaRovavoz/KxCorelDRAWDB.pb.h"
#include "ZaRovavoz/KxUserLocalDB.pb.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>

namespace UiTest {

// Returns false when the file cannot be opened or its bytes do not parse. Partial parsing accepts
// messages whose required fields are unset, so an empty file yields a default message and true.
template <class Message>
bool ReadMessage(const QString& path, Message* message) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  return message->ParsePartialFromArray(bytes.constData(), bytes.size());
}

template <class Message>
void WriteMessage(const QString& path, const Message& message) {
  // The parent folder is created first, so a test can write into a configuration folder that does
  // not exist yet.
  QDir().mkpath(QFileInfo(path).path());
  std::string bytes;
  // Partial serialisation does not fail when required fields are unset.
  message.SerializePartialToString(&bytes);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes.data(), qint64(bytes.size()));
}

// A complete options record with the given quick sizes (width, height).
inline KxUI::ProtoBuf::KxCorelDRAWDB OptionsWithSizes(std::initializer_list<std::pair<double, double>> sizes) {
  KxUI::ProtoBuf::KxCorelDRAWDB db;
  db.set_bleedwidth(3);
  db.set_edgefault(0.5);
  db.set_finalwidth(90);
  db.set_finalheight(50);
  db.set_standardwidth(0);
  db.set_standardheight(0);
  db.set_isdefautpath(false);
  db.set_isoutputpdf(true);
  db.set_iscountsuffix(true);
  db.set_isclosebysave(true);
  db.set_isautogroupopen(false);
  db.set_isautonoborder(true);
  db.set_pdfversion(KxUI::ProtoBuf::kxpPDFVerion15);
  db.set_bitmapcompression(KxUI::ProtoBuf::kxpBC_ZIP);
  db.set_jpegquality(90);
  db.set_colorresolution(300);
  db.set_grayresolution(300);
  db.set_monoresolution(600);
  db.set_colormode(KxUI::ProtoBuf::kxpColorMode_CMYK);
  db.set_isembediccfile(false);
  // Each pair becomes one size-list entry, in the given order, with first as the width and second
  // as the height.
  for (const auto& size : sizes) {
    auto* entry = db.add_sizelist();
    entry->set_width(size.first);
    entry->set_height(size.second);
  }
  return db;
}

// Appends one user entry. Only the name, company, login time and type vary, so every added user
// shares user id 7 and the other fixed fields. The type defaults to 1.
inline void AddUser(KxUI::ProtoBuf::KxUserLocalDB* db, const char* userName, const char* companyName,
                    uint32_t loginTime, int userType = 1) {
  auto* user = db->add_userlist();
  user->set_username(userName);
  user->set_userid(7);
  user->set_companyname(companyName);
  user->set_levelname("金牌");
  user->set_areaid(1);
  user->set_areaname("华东");
  user->set_websizeid(2);
  user->set_logintime(loginTime);
  user->set_websiteidguid("guid");
  user->set_usertype(userType);
}

}  // namespace UiTest
