/*
 * Pads every design with an invisible rectangle the size of its block of whole model cells, on
 * artwork and UV pages alike, and groups the two, one group per design.
 */
#include "KxMouthAction.h"

#include <kxhost/Fill.h>
#include <kxhost/Outline.h>
#include <kxhost/Shape.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

kxhost::ShapeRange KxMouthAction::PadColumn(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                                            const kxhost::Layer& layer, bool, bool) {
  return PadModelCells(parameter, column, layer);
}

kxhost::ShapeRange KxMouthAction::PadModelCells(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                                                const kxhost::Layer& layer) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::ShapeRange result = application.CreateShapeRange();
  const LONG count = column.Count();
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = column.Item(i);
    const KxModelBlock block = ComputeModelBlock(parameter, shape.SizeWidth(), shape.SizeHeight());
    // The block can be up to 0.1 narrower than the design: a design 100.05 wide in 50-wide cells
    // gets a 100-wide rectangle and sticks out 0.025 on each side.
    kxhost::Shape cell = layer.CreateRectangle2(0, 0, block.Width(), block.Height());
    // Every run works with the reference point at the centre.
    cell.SetPosition(shape.PositionX(), shape.PositionY());
    cell.Fill().ApplyNoFill();
    cell.Outline().SetNoOutline();
    kxhost::ShapeRange members = application.CreateShapeRange();
    members.Add(cell);
    members.Add(shape);
    result.Add(members.Group());
  }
  return result;
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
