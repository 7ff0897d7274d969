#pragma once
// "水平复制": a copy of the selection beside the selection, to its right, grouped with it.
#include "KxDuplicateAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxDuplicateHoriAction : public KxDuplicateAction {
 public:
  using KxDuplicateAction::KxDuplicateAction;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
