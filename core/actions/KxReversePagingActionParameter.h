#pragma once
// The reverse-paging record: the pieces dealt to the four faces and the size
// of the largest piece. The page references stay unused.
#include "KxFacePagesParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxReversePagingActionParameter : public KxFacePagesParameter {
 public:
  using KxFacePagesParameter::KxFacePagesParameter;

  double dMaxWidth = 0;
  double dMaxHeight = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
