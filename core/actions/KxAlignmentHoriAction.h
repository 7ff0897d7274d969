#pragma once
// "水平对齐": fronts in the upper row, backs in the lower row, each read from left to right.
#include "KxAlignmentAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAlignmentHoriAction : public KxAlignmentAction {
 public:
  using KxAlignmentAction::KxAlignmentAction;
  void SplitFrontBack(KxAlignmentActionParameter* parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
