#include "KxOutlinePreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Outline.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

constexpr double kThinnestOutline = 0.05;  // millimetres

// Dashes and arrowheads do not survive every RIP: the outline becomes a shape.
bool IsSpecialOutline(const kxhost::Outline& outline) {
  return outline.Style().DashCount() != 0 || outline.StartArrow().Index() != 0 || outline.EndArrow().Index() != 0;
}

// The shape's outline when the item looks at it, else a null handle.
kxhost::Outline TestedOutline(const kxhost::Shape& shape) {
  if (!IsPlainShapeType(shape.Type())) return {};
  kxhost::Outline outline = shape.Outline();
  if (outline.Type() != 1) return {};
  return outline;
}

}  // namespace

void KxOutlinePreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  kxhost::Outline outline = TestedOutline(shape);
  if (!outline) return;
  if (IsSpecialOutline(outline)) {
    problems.push_back(18);
  } else if (outline.Width() < kThinnestOutline) {
    problems.push_back(19);
  }
}

int KxOutlinePreflight::Fix(kxhost::Shape& shape, int, int) {
  kxhost::Outline outline = TestedOutline(shape);
  if (!outline) return 1;
  if (IsSpecialOutline(outline)) {
    outline.ConvertToObject();
  } else if (outline.Width() < kThinnestOutline) {
    outline.SetWidth(kThinnestOutline);
  }
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
