// "remarks.db", the remark phrases of the check-and-save dialog.
#include "FuzzStore.h"
#include "FuzzSupport.h"

#include "KxLocalConfig.h"

#include <QString>

#include <vector>

// Writes the input as remarks.db under the scratch folder's configs path, then loads it through
// the shared store; nothing loaded is checked, so only a crash or abort counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KxLocalConfig& store = kxfuzz::Store();
  kxfuzz::WriteScratchFile("RaDiza/KxCorelDRAW/configs/remarks.db", data, size);
  std::vector<QString> remarks;
  store.LoadRemarks(&remarks);
  return 0;
}
