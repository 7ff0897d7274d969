/*
 * Resizes every rectangle of the active page that matches a reference size. Check takes the first
 * selected shape, which must be a rectangle or a curve, and stores its size in millimetres in the
 * record. Run then compares each shape it finds on the page with that size and gives the matches
 * the standard size.
 */
#include "KxStandardBorderAction.h"

#include "KxStandardBorderActionParameter.h"

#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

const wchar_t* const kChooseRectangle = L": 请选择作为参考的矩形物件.";

// Rectangles and curves both pass; a shape of any other type can neither be the reference nor be
// resized.
bool IsRectangleLike(const kxhost::Shape& shape) {
  const LONG type = shape.Type();
  return type == kxhost::ShapeRectangle || type == kxhost::ShapeCurve;
}

}  // namespace

bool KxStandardBorderAction::Check(KxActionParameter& base) {
  auto& parameter = static_cast<KxStandardBorderActionParameter&>(base);
  if (!KxBaseAction::Check(parameter)) {
    parameter.status = kxStatusRefused;
    return false;
  }
  kxhost::Document document = parameter.GetDocument();
  if (document.ActivePage().Shapes().Count() <= 0) {
    Refuse(parameter, L": 文档中没有物件.");
    return false;
  }
  kxhost::ShapeRange selection = document.SelectionRange();
  if (selection.Count() == 0) {
    Refuse(parameter, kChooseRectangle);
    return false;
  }
  // Only the first selected shape is used; the rest of the selection is ignored.
  kxhost::Shape reference = selection.Item(1);
  if (!IsRectangleLike(reference)) {
    Refuse(parameter, kChooseRectangle);
    return false;
  }
  // The document is still in its own unit here.
  parameter.referenceWidth = document.ToUnits(reference.SizeWidth(), kxhost::UnitMillimeter);
  parameter.referenceHeight = document.ToUnits(reference.SizeHeight(), kxhost::UnitMillimeter);
  return true;
}

void KxStandardBorderAction::Run(KxActionParameter& base) {
  auto& parameter = static_cast<KxStandardBorderActionParameter&>(base);
  LogStart();
  kxhost::Document document = parameter.GetDocument();
  // With the top-left reference point, each resized rectangle keeps its top-left corner in place.
  document.SetReferencePoint(kxhost::ReferenceTopLeft);
  kxhost::ShapeRange shapes = document.ActivePage().FindShapes(L"", 0, VARIANT_TRUE);
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    // Sizes are read in the document's current unit and compared with the millimetre reference, so
    // a match needs the document to be in millimetres by now. Both sides must lie within
    // kSizeTolerance.
    if (std::fabs(shape.SizeWidth() - parameter.referenceWidth) <= kSizeTolerance &&
        std::fabs(shape.SizeHeight() - parameter.referenceHeight) <= kSizeTolerance && IsRectangleLike(shape)) {
      shape.SetSize(parameter.standardWidth, parameter.standardHeight);
    }
  }
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
