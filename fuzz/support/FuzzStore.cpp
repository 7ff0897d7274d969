/*
 * Builds one store for the whole process on first use, with the common application data variable
 * pointing at the scratch folder, and gives paths inside the store's configuration folder.
 */
#include "FuzzStore.h"

#include "FuzzQuietLogger.h"
#include "FuzzSupport.h"

#include "KxLocalConfig.h"

#include <cstdlib>

namespace kxfuzz {

KxLocalConfig& Store() {
  static FuzzQuietLogger* logger = new FuzzQuietLogger();
  static KxLocalConfig* store = [] {
    ::setenv("KX_COMMON_APPDATA", ScratchFolder().c_str(), 1);
    auto* made = new KxLocalConfig(logger);
    // A store without a folder would make every stored-file target meaningless, so the run stops
    // here.
    Require(!made->IsPathless(), "the store has no configuration folder");
    return made;
  }();
  return *store;
}

std::string StoreFile(const char* name) { return std::string(Store().GetConfigFolder()) + "/" + name; }

}  // namespace kxfuzz
