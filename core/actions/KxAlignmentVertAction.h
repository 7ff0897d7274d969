#pragma once
// "垂直对齐": fronts in the left column, backs in the right column, each read from top to bottom.
#include "KxAlignmentAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAlignmentVertAction : public KxAlignmentAction {
 public:
  using KxAlignmentAction::KxAlignmentAction;
  void SplitFrontBack(KxAlignmentActionParameter* parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
