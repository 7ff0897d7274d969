#pragma once
// "自动群组": groups shapes whose boxes overlap into clusters, then pairs every
// shape still loose with an invisible marker "kx_rect" so that it becomes a
// group of its own.
#include "KxSmartGroupAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAutoGroupAction : public KxSmartGroupAction {
 public:
  using KxSmartGroupAction::KxSmartGroupAction;

  bool Check(KxActionParameter& parameter) override { return CheckHasShapes(parameter); }
  // Separates the special-effect shapes of type 14 on the active layer.
  void BeforeRun(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;

 private:
  void GroupOverlapping(const KxActionParameter& parameter);
  void GroupLoneShapes(const KxActionParameter& parameter);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
