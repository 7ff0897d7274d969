/*
 * Holds one run's inputs and results. Names and messages are held as owned copies, so the caller's
 * pointers need not outlive the call.
 */
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

KxActionParameter::KxActionParameter(IKxActionServices* services, const kxhost::Document& document, const wchar_t* name,
                                     int preprocessFirstFlag)
    : preprocessFirst(preprocessFirstFlag), services_(services), document_(document) {
  // A null name leaves name_ empty, which makes IsNamed false and the run unnamed.
  if (name) name_.emplace(name);
  // Without services the application stays default-constructed, and Logger() returns null.
  if (services) application_ = services->HostApplication();
}

// The document is released before the application.
KxActionParameter::~KxActionParameter() { document_ = kxhost::Document(); }

// A null text clears any earlier message, so Message() returns null again.
void KxActionParameter::SetMessage(const wchar_t* text) {
  if (text) {
    message_.emplace(text);
  } else {
    message_.reset();
  }
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
