/*
 * Pads each design to a block of whole model cells and lays the padded pieces out. Check refuses a
 * page without shapes, or one holding a shape larger than the whole sheet. Run pads the active
 * page and then each page named kUVWorkPageName, with the desktop layer uneditable meanwhile. For
 * each page, PadPage splits the shapes into front and back columns, lets the subclass's PadColumn
 * replace each design with a padded group, and hands the groups to the front/back grid.
 */
#include "KxModelCellAction.h"

#include "KxAlignmentVertAction.h"
#include "KxFacePages.h"
#include "KxFrontBackGrid.h"
#include "KxRecordCast.h"

#include <kxhost/Page.h>
#include <kxhost/Shape.h>

#include <algorithm>
#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Whole cells of size s for a length: a design up to 0.1 over a cell still
// takes one cell fewer. Never below one.
int Cells(double length, double size) {
  // Example with cell 50: length 100 gives floor(99.9/50)+1 = 2 cells, 100.05 still gives 2, and
  // 100.2 gives 3. Length 0 gives floor(-0.002)+1 = 0, which is raised to 1 below.
  const double cells = std::floor((length - 0.1) / size) + 1;
  return cells < 1 ? 1 : static_cast<int>(cells);
}

bool IsUsableModel(const KxModelCellParameter& model) {
  return model.dModelWidth > 0 && model.dModelHeight > 0 && model.nModelNumH >= 1 && model.nModelNumV >= 1;
}

}  // namespace

KxModelBlock ComputeModelBlock(const KxModelCellParameter& model, double width, double height) {
  const double w = model.dModelWidth;
  const double h = model.dModelHeight;
  // Turned swaps the cell sides. Example with model 50x80 and design 150x40: upright takes 3x1
  // cells and turned takes 2x1, so the block is two 80x50 cells, 160x50. On a tie the upright
  // block is kept.
  KxModelBlock upright{w, h, Cells(width, w), Cells(height, h)};
  KxModelBlock turned{h, w, Cells(width, h), Cells(height, w)};
  return turned.across * turned.down < upright.across * upright.down ? turned : upright;
}

bool KxModelCellAction::Check(KxActionParameter& parameter) {
  auto& record = RecordOf<KxModelCellParameter>(parameter);
  if (!CheckHasShapes(parameter)) return false;
  if (!FitsModelCell(record)) {
    Refuse(parameter, L": 超过了最大的模宽或模高.");
    return false;
  }
  return true;
}

bool KxModelCellAction::FitsModelCell(KxModelCellParameter& parameter) {
  // A model from another window may be empty; no cell can be computed from it.
  if (!IsUsableModel(parameter)) return false;
  // The sheet is the model cell times the cell counts. A shape passes when it is no larger than
  // the sheet either way round, and a page without shapes passes.
  const double sheetWidth = parameter.nModelNumH * parameter.dModelWidth;
  const double sheetHeight = parameter.nModelNumV * parameter.dModelHeight;
  kxhost::Shapes shapes = parameter.GetDocument().ActivePage().Shapes();
  const LONG count = shapes.Count();
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = shapes.Item(i);
    const double w = shape.SizeWidth();
    const double h = shape.SizeHeight();
    const bool fits = (w <= sheetWidth && h <= sheetHeight) || (w <= sheetHeight && h <= sheetWidth);
    if (!fits) return false;
  }
  return true;
}

void KxModelCellAction::Run(KxActionParameter& parameter) {
  auto& record = RecordOf<KxModelCellParameter>(parameter);
  LogStart();
  kxhost::Document document = parameter.GetDocument();
  kxhost::Page page = document.ActivePage();
  kxhost::Layer desktop = document.MasterPage().DesktopLayer();
  // The desktop layer stays uneditable through the padding and grid steps of every page and is
  // made editable again after the last one.
  desktop.SetEditable(VARIANT_FALSE);
  PadPage(record, page, false);
  // The varnish pages keep step with the artwork.
  kxhost::Pages pages = document.Pages();
  for (LONG i = 1; i <= pages.Count(); ++i) {
    kxhost::Page other = pages.Item(i);
    if (other.Name() == kUVWorkPageName) PadPage(record, other, true);
  }
  desktop.SetEditable(VARIANT_TRUE);
  document.FinishingCall();
  parameter.status = kxStatusSuccess;
  LogEnd();
}

void KxModelCellAction::PadPage(KxModelCellParameter& parameter, const kxhost::Page& page, bool isUVPage) {
  // Carries data only; it is never run.
  KxAlignmentActionParameter columns(services_, parameter.GetDocument(), nullptr, 0);
  SplitWholePage(columns, page);
  kxhost::Layer layer = page.ActiveLayer();
  // Front is padded before back, and both ranges are swapped for the padded groups before the grid
  // arranges them, so the grid works on block sizes.
  kxhost::ShapeRange front = PadColumn(parameter, columns.pFrontShapes, layer, true, isUVPage);
  kxhost::ShapeRange back = PadColumn(parameter, columns.pBackShapes, layer, false, isUVPage);
  columns.pFrontShapes = front;
  columns.pBackShapes = back;
  ArrangeFrontBackGrid(&columns, 0, nullptr, nullptr, false);
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
