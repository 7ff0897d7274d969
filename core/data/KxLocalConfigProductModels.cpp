// The product models, "ProModelInfo.db"; names are ANSI bytes, never converted.
#include "KxLocalConfig.h"

#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxProductModelRecord.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"

using KxUI::ProtoBuf::KxProductModelSize;
using KxUI::ProtoBuf::KxProductModelSizeConfig;

void KxLocalConfig::LoadProductModels(std::vector<KxProductModelRecord*>* models)
{
    if (IsPathless() || !models)
        return;
    KxProductModelSize db;
    const KxFileReadResult result =
        ReadLogged(proModelInfoPath, &db, kMaxSettingsFileBytes, ProModelInfoWording());
    if (result == KxFileReadResult::Missing || result == KxFileReadResult::OpenFailed)
        return;
    for (const KxProductModelSizeConfig& entry : db.productmodelsizelist()) {
        auto* record = new KxProductModelRecord;
        record->ProductName = entry.productname();
        record->ModelNumH = entry.modelnumh();
        record->ModelNumV = entry.modelnumv();
        record->ModelWidth = entry.modelwidth();
        record->ModelHeight = entry.modelheight();
        models->push_back(record);
    }
}

bool KxLocalConfig::LoadProductModelSize(KxProductModelSize* message)
{
    if (IsPathless() || !message)
        return false;
    switch (ReadMessageFile(proModelInfoPath, message, kMaxSettingsFileBytes)) {
    case KxFileReadResult::Parsed:
        return true;
    case KxFileReadResult::Damaged:
    case KxFileReadResult::Incomplete:
        LogWarning(ProModelInfoWording().readDamaged);
        return false;
    case KxFileReadResult::Missing:
    case KxFileReadResult::OpenFailed:
        return false;
    }
    return false;
}

void KxLocalConfig::SaveProductModels(std::vector<KxProductModelRecord*> models)
{
    if (IsPathless())
        return;
    KxProductModelSize db;
    if (!ReadForReplace(proModelInfoPath, &db, kMaxSettingsFileBytes, ProModelInfoWording()))
        return;
    db.clear_productmodelsizelist();
    for (const KxProductModelRecord* record : models) {
        if (!record)
            continue;
        KxProductModelSizeConfig* entry = db.add_productmodelsizelist();
        entry->set_productname(record->ProductName);
        entry->set_modelnumh(record->ModelNumH);
        entry->set_modelnumv(record->ModelNumV);
        entry->set_modelwidth(record->ModelWidth);
        entry->set_modelheight(record->ModelHeight);
    }
    WriteMessageFile(proModelInfoPath, db);
}
