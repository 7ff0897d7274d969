/*
 * The check and the duplication step shared by the horizontal and vertical duplicate actions: the
 * check refuses an empty selection, and the step copies the selection by its own size and groups
 * originals with copies.
 */
#include "KxDuplicateAction.h"

#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

bool KxDuplicateAction::Check(KxActionParameter& parameter) {
  if (!KxBaseAction::Check(parameter)) {
    parameter.status = kxStatusRefused;
    return false;
  }
  if (parameter.GetDocument().SelectionRange().Count() == 0) {
    Refuse(parameter, L": 请选择需要复制的物件.");
    return false;
  }
  return true;
}

void KxDuplicateAction::DuplicateSelection(const KxActionParameter& parameter, bool horizontal) {
  kxhost::ShapeRange shapes = parameter.GetDocument().SelectionRange();
  // The shapes are deselected, but the range still holds the originals and gathers the copies
  // below.
  shapes.ClearSelection();
  // Beside it to the right, or below it (y grows upwards).
  kxhost::ShapeRange copies =
      horizontal ? shapes.Duplicate(shapes.SizeWidth(), 0) : shapes.Duplicate(0, -shapes.SizeHeight());
  // The offset is the selection's full width or height: for a selection 40 wide, the horizontal
  // copies start 40 to the right, edge to edge with the originals, and all of them become one
  // group.
  shapes.AddRange(copies);
  shapes.Group();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
