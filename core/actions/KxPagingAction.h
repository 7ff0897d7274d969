#pragma once
// Base of auto and smart paging: what both do besides their own check and run.
#include "KxBaseAction.h"
#include "KxPagingActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxPagingAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

 protected:
  // The shared shape check; its refusal is silent (status 0), also for an empty page.
  bool CheckHasShapesSilently(KxActionParameter& parameter);
  // Runs the bleed-line action nested and unnamed: draw (mode 1) or delete (mode 2).
  void RunBleedLines(const KxActionParameter& parameter, int mode, double bleedWidth) const;
  // Sets the status 1 and a message.
  static void Warn(KxActionParameter& parameter, const std::wstring& message);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
