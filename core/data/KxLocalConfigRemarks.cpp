// The remark phrases, "remarks.db", kept in the local 8-bit code page.
#include "KxLocalConfig.h"

#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxTextCompare.h"
#include "ZaRovavoz/KxRemarksDB.pb.h"

#include <utility>

using KxUI::ProtoBuf::KxRemarksDB;

namespace {

// The first phrase equal to `local`, ASCII letters compared without case;
// -1 when there is none.
int FindRemark(const KxRemarksDB& db, const std::string& local) {
  for (int i = 0; i < db.remarkslist_size(); ++i)
    if (EqualsIgnoringAsciiCase(db.remarkslist(i), local)) return i;
  return -1;
}

}  // namespace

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
  const std::string local = remark.toLocal8Bit().toStdString();
  KxRemarksDB db;
  SettingsFileNote note;
  // A phrase the file does not hold is removed already: nothing is written.
  const auto holdsRemark = [&db, &local] { return FindRemark(db, local) >= 0; };
  if (!ReadForReplace(remarksDbPath, &db, kMaxSettingsFileBytes, UserFileWording(), &note, true, holdsRemark)) return;
  const int index = FindRemark(db, local);
  if (index >= 0) db.mutable_remarkslist()->DeleteSubrange(index, 1);
  WriteReplacing(remarksDbPath, db, std::move(note), &UserFileWording());
}
