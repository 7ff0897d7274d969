/*
 * Binds each direction to its orders and splitter: horizontal sorts the page by Y and each column
 * by X, vertical by X and each column by descending Y. SplitWholePage always goes through the
 * vertical action.
 */
#include "KxAlignmentHoriAction.h"
#include "KxAlignmentVertAction.h"

#include <stdexcept>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxAlignmentHoriAction::SplitFrontBack(KxAlignmentActionParameter* parameter) {
  SplitFrontBackBy(parameter, {CompareShapeY, SplitShapeRangeHorizontal, CompareShapeX});
}

void KxAlignmentVertAction::SplitFrontBack(KxAlignmentActionParameter* parameter) {
  SplitFrontBackBy(parameter, {CompareShapeX, SplitShapeRangeVertical, CompareShapeYDescending});
}

void SplitWholePage(KxAlignmentActionParameter& columns, const kxhost::Page& page) {
  IKxActionServices* services = columns.Services();
  KxAlignmentVertAction* vertical = services ? services->AlignmentVertAction() : nullptr;
  // Missing services or a missing vertical action throw before the record is changed.
  if (!vertical) throw std::logic_error("vertical alignment is missing");
  columns.pPage = page;
  columns.nAlignMode = KxAlignmentActionParameter::kWholePage;
  vertical->SplitFrontBack(&columns);
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
