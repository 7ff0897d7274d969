#pragma once
// "补齐": every design gets a block of whole model cells; the empty part of
// the block is filled with marked pieces carrying the finished size. On
// "UV页面" pages an invisible rectangle of the block stands in for them.
#include "KxMakeUpActionParameter.h"
#include "KxModelCellAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxMakeUpAction : public KxModelCellAction {
 public:
  using KxModelCellAction::KxModelCellAction;

  kxhost::ShapeRange FillModelCells(KxMakeUpActionParameter& parameter, const kxhost::ShapeRange& column,
                                    const kxhost::Layer& layer, bool isFront);
  kxhost::ShapeRange FillModelCellsUV(KxMakeUpActionParameter& parameter, const kxhost::ShapeRange& column,
                                      const kxhost::Layer& layer, bool isFront);
  // A rectangle with both diagonals and the finished-size caption, grouped;
  // the caption is turned on side pieces.
  kxhost::Shape CreateFinishedSizeMark(KxMakeUpActionParameter& parameter, const kxhost::Layer& layer,
                                       double pieceWidth, double pieceHeight, double finishedWidth,
                                       double finishedHeight, bool isSide);

 protected:
  kxhost::ShapeRange PadColumn(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                               const kxhost::Layer& layer, bool isFront, bool isUVPage) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
