// "user.db", the remembered users, read as the facade reads it at start-up.
#include "FuzzStore.h"
#include "FuzzSupport.h"

#include "KxLocalConfig.h"
#include "KxUser.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KxLocalConfig& store = kxfuzz::Store();
  kxfuzz::WriteScratchFile("RaDiza/KxCorelDRAW/configs/user.db", data, size);
  QList<KxUI::Models::KxUser*> users;
  store.LoadUsers(&users, nullptr);
  // Newest login first, as the login dialog lists them.
  for (int i = 1; i < users.size(); ++i)
    kxfuzz::Require(users[i - 1]->GetLoginTime() >= users[i]->GetLoginTime(), "users not newest first");
  qDeleteAll(users);
  return 0;
}
