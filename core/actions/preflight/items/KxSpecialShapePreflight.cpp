/*
 * Flags shapes of five effect types as problem 5 and repairs them by separating them in the host.
 * Check and Fix share one type test, so Fix leaves any other shape untouched and returns 1 either
 * way.
 */
#include "KxSpecialShapePreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

bool IsSpecialShape(LONG type) {
  return type == kxhost::ShapeEffect10 || type == kxhost::ShapeEffect13 || type == kxhost::ShapeEffect14 ||
         type == kxhost::ShapeEffect16 || type == kxhost::ShapeEffect18;
}

}  // namespace

void KxSpecialShapePreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (IsSpecialShape(shape.Type())) problems.push_back(5);
}

int KxSpecialShapePreflight::Fix(kxhost::Shape& shape, int, int) {
  if (!IsSpecialShape(shape.Type())) return 1;
  shape.Separate();
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
