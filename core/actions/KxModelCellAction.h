#pragma once
// What make-up and gripper margin share: the check against the sheet, the
// block of whole model cells a design takes, and the run that pads the
// front and back columns of the active page and of every "UV页面" page and
// lays them out on the front/back grid.
#include "KxBaseAction.h"
#include "KxModelCellParameter.h"

#include <kxhost/Layer.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

// The block of whole model cells that holds a design of width x height.
struct KxModelBlock {
  double cellWidth = 0;
  double cellHeight = 0;
  int across = 1;
  int down = 1;
  double Width() const { return across * cellWidth; }
  double Height() const { return down * cellHeight; }
};
// The upright model, or the turned one when it takes fewer cells.
KxModelBlock ComputeModelBlock(const KxModelCellParameter& model, double width, double height);

class KxModelCellAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  bool Check(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;

  // True when the model is usable and every shape of the active page fits
  // the whole sheet, upright or turned.
  static bool FitsModelCell(KxModelCellParameter& parameter);

 protected:
  // One group per shape of the column, in column order.
  virtual kxhost::ShapeRange PadColumn(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                                       const kxhost::Layer& layer, bool isFront, bool isUVPage) = 0;

 private:
  void PadPage(KxModelCellParameter& parameter, const kxhost::Page& page, bool isUVPage);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
