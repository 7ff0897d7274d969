#pragma once
// "拆销分页": every page yields one piece; the pieces are dealt round-robin
// onto the faces the page names show (or the user chooses) and laid out on
// one new first page, a column per face and a row per piece number. The
// other pages go.
#include "KxBaseAction.h"
#include "KxReversePagingActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxReversePagingAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  bool Check(KxActionParameter& parameter) override { return CheckHasShapes(parameter); }
  // Finds the faces, asks when no page name shows one, and deals the pieces.
  void BeforeRun(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
