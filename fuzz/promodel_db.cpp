// "ProModelInfo.db", the product models: every model handed on, to the
// settings dialog and to the docker, is one the settings dialog could have
// given, since the docker sends them back as the make-up commands' values.
#include "FuzzStore.h"
#include "FuzzSupport.h"

#include "KxLocalConfig.h"
#include "KxProductModelRanges.h"
#include "KxProductModelRecord.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"

#include <vector>

namespace {

void RequireModel(double width, double height, double across, double down) {
  const bool sizes = KxProductModelRanges::kSize.Holds(width) && KxProductModelRanges::kSize.Holds(height);
  const bool counts = KxProductModelRanges::kCount.Holds(across) && KxProductModelRanges::kCount.Holds(down);
  kxfuzz::Require(sizes && counts, "a product model outside the editor's ranges: " + std::to_string(width) + " x " +
                                       std::to_string(height) + ", " + std::to_string(across) + " x " +
                                       std::to_string(down));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KxLocalConfig& store = kxfuzz::Store();
  kxfuzz::WriteScratchFile("RaDiza/KxCorelDRAW/configs/ProModelInfo.db", data, size);

  std::vector<KxProductModelRecord*> models;
  store.LoadProductModels(&models);
  for (KxProductModelRecord* model : models) {
    RequireModel(model->ModelWidth, model->ModelHeight, model->ModelNumH, model->ModelNumV);
    delete model;
  }

  KxUI::ProtoBuf::KxProductModelSize message;
  if (store.LoadProductModelSize(&message)) {
    for (const auto& entry : message.productmodelsizelist())
      RequireModel(entry.modelwidth(), entry.modelheight(), entry.modelnumh(), entry.modelnumv());
  }
  return 0;
}
