#pragma once
// "智能分页": on a document whose pages are the faces "正面", "背面", "UV正面"
// and "UV背面", every piece gets a page of its own named "<face>-<n>", the
// face pages go and so do the guidelines. A single page without a face name
// is handed to auto paging through the docker.
#include "KxPagingAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxSmartPagingAction : public KxPagingAction {
 public:
  using KxPagingAction::KxPagingAction;

  bool Check(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
