#pragma once
// Alignment on a front/back grid: the page's designs are split into a front
// and a back column, paired row by row and laid out in two columns. With a
// partial selection the selected shapes are stacked in one column instead.
// The subclasses decide only how the page splits.
#include "KxAlignmentActionParameter.h"
#include "KxBaseAction.h"
#include "KxShapeRangeSort.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAlignmentAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  // Fills in the page and splits it into the two columns.
  bool Check(KxActionParameter& parameter) override;
  // Removes thin outlines of page-sized frames when the option asks for it.
  void BeforeRun(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;

  // Replaces both columns with new sorted ranges and settles nAlignMode when
  // it is kDecide. Other actions call it with records of their own.
  virtual void SplitFrontBack(KxAlignmentActionParameter* parameter) = 0;

  // Walks the range and its groups: a shape within 0.2 of both maxima loses
  // an outline thinner than 0.5.
  static void RemoveFrameOutlines(double maxWidth, double maxHeight, const kxhost::ShapeRange& range);

 protected:
  struct SplitOrder {
    KxShapeCompare pageOrder;  // before a whole-page split
    void (*split)(const kxhost::ShapeRange&, const kxhost::ShapeRange&, const kxhost::ShapeRange&);
    KxShapeCompare columnOrder;
  };
  void SplitFrontBackBy(KxAlignmentActionParameter* parameter, const SplitOrder& order) const;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
