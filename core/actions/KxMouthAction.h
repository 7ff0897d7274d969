#pragma once
// "留咬口": every design is padded with an invisible rectangle of its block
// of whole model cells, centred on it.
#include "KxModelCellAction.h"
#include "KxMouthActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxMouthAction : public KxModelCellAction {
 public:
  using KxModelCellAction::KxModelCellAction;

  kxhost::ShapeRange PadModelCells(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                                   const kxhost::Layer& layer);

 protected:
  kxhost::ShapeRange PadColumn(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                               const kxhost::Layer& layer, bool isFront, bool isUVPage) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
