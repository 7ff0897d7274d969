#pragma once
// The UV-making record: the varnish shapes the check copies from the selection.
#include "KxActionParameter.h"

#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxMakeUVActionParameter : public KxActionParameter {
 public:
  using KxActionParameter::KxActionParameter;

  kxhost::ShapeRange GetUVShapes() const { return pUVShapes; }

  kxhost::ShapeRange pUVShapes;
  // Kept for the record's layout; nothing fills them.
  kxhost::ShapeRange pReserved1;
  kxhost::ShapeRange pReserved2;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
