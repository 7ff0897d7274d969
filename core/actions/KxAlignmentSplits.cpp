#include "KxAlignmentHoriAction.h"
#include "KxAlignmentVertAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxAlignmentHoriAction::SplitFrontBack(KxAlignmentActionParameter* parameter) {
  SplitFrontBackBy(parameter, {CompareShapeY, SplitShapeRangeHorizontal, CompareShapeX});
}

void KxAlignmentVertAction::SplitFrontBack(KxAlignmentActionParameter* parameter) {
  SplitFrontBackBy(parameter, {CompareShapeX, SplitShapeRangeVertical, CompareShapeYDescending});
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
