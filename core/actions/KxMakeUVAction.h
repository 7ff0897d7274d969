#pragma once
// "UV制作": the selected varnish shapes go onto a page "UV页面", which is laid
// out on the same front/back grid as the work page (same rows, at least the
// same cells), and every varnish piece becomes a 1200-dpi bitmap in place.
#include "KxBaseAction.h"
#include "KxMakeUVActionParameter.h"

#include <kxhost/Shape.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxMakeUVAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  bool Check(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;

  // A 1200-dpi bitmap of the shape with the shape's size and place.
  static kxhost::Shape RasterizeKeepingBounds(const kxhost::Shape& shape);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
