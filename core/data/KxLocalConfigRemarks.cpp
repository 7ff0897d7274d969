// The remark phrases, "remarks.db", kept in the local 8-bit code page.
#include "KxLocalConfig.h"

#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxTextCompare.h"
#include "ZaRovavoz/KxRemarksDB.pb.h"

#include <utility>

using KxUI::ProtoBuf::KxRemarksDB;

void KxLocalConfig::LoadRemarks(std::vector<QString>* remarks) {
  if (IsPathless() || !remarks) return;
  KxRemarksDB db;
  const KxFileReadResult result = ReadLogged(remarksDbPath, &db, kMaxSettingsFileBytes, UserFileWording());
  if (result == KxFileReadResult::Missing || result == KxFileReadResult::OpenFailed) return;
  for (const std::string& remark : db.remarkslist())
    remarks->push_back(QString::fromLocal8Bit(remark.data(), static_cast<int>(remark.size())));
}

void KxLocalConfig::AddRemark(QString remark) {
  if (remark.isEmpty() || IsPathless()) return;
  KxRemarksDB db;
  SettingsFileNote note;
  if (!ReadForReplace(remarksDbPath, &db, kMaxSettingsFileBytes, UserFileWording(), &note, true)) return;
  db.add_remarkslist(remark.toLocal8Bit().toStdString());
  WriteReplacing(remarksDbPath, db, std::move(note), &UserFileWording());
}

void KxLocalConfig::RemoveRemark(QString remark) {
  if (remark.isEmpty() || IsPathless()) return;
  KxRemarksDB db;
  SettingsFileNote note;
  if (!ReadForReplace(remarksDbPath, &db, kMaxSettingsFileBytes, UserFileWording(), &note, true)) return;
  const std::string local = remark.toLocal8Bit().toStdString();
  for (int i = 0; i < db.remarkslist_size(); ++i) {
    if (EqualsIgnoringAsciiCase(db.remarkslist(i), local)) {
      db.mutable_remarkslist()->DeleteSubrange(i, 1);
      break;
    }
  }
  WriteReplacing(remarksDbPath, db, std::move(note), &UserFileWording());
}
