#pragma once
// "出血线": marks each piece's trim edge with guidelines set inside its box by
// the bleed width, or removes every guideline again.
#include "KxBaseAction.h"

#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxGuideLineAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  bool Check(KxActionParameter& parameter) override { return CheckHasShapes(parameter); }
  void Run(KxActionParameter& parameter) override;

 private:
  // The guidelines of the page and of the document's guides page, as one range.
  static kxhost::ShapeRange FindGuidelines(const kxhost::Document& document, const kxhost::Page& page);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
