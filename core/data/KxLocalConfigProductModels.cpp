// The product models, "ProModelInfo.db"; names are ANSI bytes, never converted.
#include "KxLocalConfig.h"

#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxProductModelRanges.h"
#include "KxProductModelRecord.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"

#include <string>
#include <utility>

using KxUI::ProtoBuf::KxProductModelSize;
using KxUI::ProtoBuf::KxProductModelSizeConfig;

namespace {

// Whether the settings dialog could have written the model. Any other (an
// edited or damaged file) would only reach the make-up commands to be refused.
bool DialogCouldGive(const KxProductModelSizeConfig& entry) {
  using namespace KxProductModelRanges;
  return kCount.Holds(entry.modelnumh()) && kCount.Holds(entry.modelnumv()) && kSize.Holds(entry.modelwidth()) &&
         kSize.Holds(entry.modelheight());
}

}  // namespace

void KxLocalConfig::LoadProductModels(std::vector<KxProductModelRecord*>* models) {
  if (IsPathless() || !models) return;
  KxProductModelSize db;
  const KxFileReadResult result = ReadLogged(proModelInfoPath, &db, kMaxSettingsFileBytes, ProModelInfoWording());
  if (result == KxFileReadResult::Missing || result == KxFileReadResult::OpenFailed) return;
  for (const KxProductModelSizeConfig& entry : db.productmodelsizelist()) {
    if (!KeepModel(entry)) continue;
    auto* record = new KxProductModelRecord;
    record->ProductName = entry.productname();
    record->ModelNumH = entry.modelnumh();
    record->ModelNumV = entry.modelnumv();
    record->ModelWidth = entry.modelwidth();
    record->ModelHeight = entry.modelheight();
    models->push_back(record);
  }
}

// Only a file parsed in full yields true. Entries the dialog could not give are dropped by copying
// the kept ones into a fresh message and swapping it in. A damaged or incomplete file warns and
// returns false, and whatever was parsed stays in `message`. A missing or unopenable file returns
// false without logging, since ReadMessageFile is called directly rather than through ReadLogged.
bool KxLocalConfig::LoadProductModelSize(KxProductModelSize* message) {
  if (IsPathless() || !message) return false;
  switch (ReadMessageFile(proModelInfoPath, message, kMaxSettingsFileBytes)) {
    case KxFileReadResult::Parsed: {
      KxProductModelSize kept;
      for (const KxProductModelSizeConfig& entry : message->productmodelsizelist()) {
        if (KeepModel(entry)) *kept.add_productmodelsizelist() = entry;
      }
      message->Swap(&kept);
      return true;
    }
    case KxFileReadResult::Damaged:
    case KxFileReadResult::Incomplete: LogWarning(ProModelInfoWording().readDamaged); return false;
    case KxFileReadResult::Missing:
    case KxFileReadResult::OpenFailed: return false;
  }
  // Reached only for a result outside the listed cases, which is treated as unread.
  return false;
}

// Each rejected entry gets its own warning naming its product, and the caller skips it.
bool KxLocalConfig::KeepModel(const KxProductModelSizeConfig& entry) {
  if (DialogCouldGive(entry)) return true;
  LogWarning(("产品模型[" + entry.productname() + "]的数值无效, 已忽略.").c_str());
  return false;
}

// ReadForReplace runs first so that a file it must keep as it is stays unwritten. A damaged file
// is copied aside before the new list replaces it.
void KxLocalConfig::SaveProductModels(std::vector<KxProductModelRecord*> models) {
  if (IsPathless()) return;
  KxProductModelSize db;
  SettingsFileNote note;
  if (!ReadForReplace(proModelInfoPath, &db, kMaxSettingsFileBytes, ProModelInfoWording(), &note)) return;
  // The list is cleared, so the file ends up holding exactly the records given, in their order.
  // Null records are skipped, and values are written as given, without the range check applied on
  // load.
  db.clear_productmodelsizelist();
  for (const KxProductModelRecord* record : models) {
    if (!record) continue;
    KxProductModelSizeConfig* entry = db.add_productmodelsizelist();
    entry->set_productname(record->ProductName);
    entry->set_modelnumh(record->ModelNumH);
    entry->set_modelnumv(record->ModelNumV);
    entry->set_modelwidth(record->ModelWidth);
    entry->set_modelheight(record->ModelHeight);
  }
  WriteReplacing(proModelInfoPath, db, std::move(note));
}
