#pragma once
// The record of auto and smart paging: the checks fill the face references,
// the runs read them.
#include "KxFacePagesParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxPagingActionParameter : public KxFacePagesParameter {
 public:
  using KxFacePagesParameter::KxFacePagesParameter;

  // Smart paging: delete pages without a face name instead of refusing.
  bool isDeleteOtherPages = false;
  // Auto paging: the bleed width of the bleed lines drawn afterwards (mm).
  double dBleedWidth = 1.0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
