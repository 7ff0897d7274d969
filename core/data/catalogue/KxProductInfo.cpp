/*
 * Deletes every object in the product's eight owned option and craft lists.
 */
#include "KxProductInfo.h"

#include "KxCatalogueJson.h"

KxProductInfo::~KxProductInfo() {
  using KxCatalogue::DeleteAll;
  DeleteAll(Paper);
  DeleteAll(SingleSide);
  DeleteAll(ModeNum);
  DeleteAll(WorkNum);
  DeleteAll(ProductNum);
  DeleteAll(BigProNum);
  DeleteAll(ProductSize);
  DeleteAll(CraftTypes);
}
