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

// Points the record at the page in whole-page mode and splits it with the
// context's vertical alignment: the left column is the front, both columns
// read from top to bottom.
void SplitWholePage(KxAlignmentActionParameter& columns, const kxhost::Page& page);

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
