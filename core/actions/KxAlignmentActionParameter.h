#pragma once
// The alignment record: the page to lay out, its front and back columns and
// how the grid is built. Other actions build one of their own to reuse the
// split and the grid without running alignment.
#include "KxActionParameter.h"

#include <kxhost/Page.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAlignmentActionParameter : public KxActionParameter {
 public:
  enum AlignMode : int { kDecide = 0, kWholePage = 1, kSelection = 2 };

  using KxActionParameter::KxActionParameter;

  kxhost::Page GetPage() const { return pPage; }
  kxhost::ShapeRange GetFrontShapes() const { return pFrontShapes; }
  kxhost::ShapeRange GetBackShapes() const { return pBackShapes; }

  // Null means the active page; the check fills it in.
  kxhost::Page pPage;
  kxhost::ShapeRange pFrontShapes;
  kxhost::ShapeRange pBackShapes;
  // Non-zero: each column is filled up to the row count with duplicates of its first shape.
  int isFillByDuplicate = 0;
  int nAlignMode = kDecide;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
