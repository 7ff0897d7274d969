#pragma once
// The plug-in context's services as the UI facade reaches them (the user
// interface cannot link the core): handed to the facade at start-up.
#include <IKxContextServices.h>

class KxContextServices : public IKxContextServices {
 public:
  void SendProductModels() override;
};

// The one instance the context hands to its facade.
KxContextServices& KxCoreContextServices();
