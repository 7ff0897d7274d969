/*
 * Lays out the front and back shapes as two columns on the page. It first raises the given maxima
 * to the largest shape size, which fixes one cell size for both columns. Then it either resizes
 * the page to fit the grid or anchors the grid at the first front shape. Each column's shapes go
 * top to bottom, one per row. Fill mode tops up each column with duplicates.
 */
#include "KxFrontBackGrid.h"

#include "KxActionLog.h"

#include <kxhost/Shape.h>

#include <algorithm>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Space between cells, added once per cell and taken off once at the page's far edges.
constexpr double kGap = 2.0;

// Only raises the maxima, so values passed in by the caller are kept when they are larger.
void RaiseMaxima(const kxhost::ShapeRange& range, double& maxWidth, double& maxHeight) {
  for (LONG i = 1; i <= range.Count(); ++i) {
    kxhost::Shape shape = range.Item(i);
    maxWidth = std::max(maxWidth, shape.SizeWidth());
    maxHeight = std::max(maxHeight, shape.SizeHeight());
  }
}

void PlaceAt(const kxhost::Shape& shape, double left, double top) {
  shape.SetLeftX(left);
  shape.SetTopY(top);
}

// One column: shapes 1..count in rows 1..count, or with fill every row up to
// rows, taking duplicates of the first shape past the column's end.
void PlaceColumn(const kxhost::ShapeRange& column, LONG count, int rows, bool fill, double x, double firstTop,
                 double cellHeight) {
  // Without fill, only the column's own shapes are placed, whatever the row count.
  if (!fill) {
    for (LONG j = 1; j <= count; ++j) PlaceAt(column.Item(j), x, firstTop - (j - 1) * cellHeight);
    return;
  }
  // A column with no shapes has no first shape to duplicate, so it stays empty even in fill mode.
  if (count == 0) return;
  for (LONG j = 1; j <= rows; ++j) {
    kxhost::Shape shape;
    if (j <= count) {
      shape = column.Item(j);
    } else {
      shape = column.Item(1).Duplicate(0, 0);
      // Each duplicate joins the column's range, so the caller sees the full column afterwards.
      column.Add(shape);
    }
    PlaceAt(shape, x, firstTop - (j - 1) * cellHeight);
  }
}

}  // namespace

void ArrangeFrontBackGrid(KxAlignmentActionParameter* parameter, int nRows, double* pMaxWidth, double* pMaxHeight,
                          bool isKeepTwoColumns) {
  kxhost::Page page = parameter->GetPage();
  kxhost::ShapeRange front = parameter->GetFrontShapes();
  kxhost::ShapeRange back = parameter->GetBackShapes();
  page.Activate();
  const LONG frontCount = front.Count();
  const LONG backCount = back.Count();

  double maxWidth = pMaxWidth ? *pMaxWidth : 0;
  double maxHeight = pMaxHeight ? *pMaxHeight : 0;
  RaiseMaxima(front, maxWidth, maxHeight);
  RaiseMaxima(back, maxWidth, maxHeight);
  if (pMaxWidth) *pMaxWidth = maxWidth;
  if (pMaxHeight) *pMaxHeight = maxHeight;

  const double cellWidth = maxWidth + kGap;
  const double cellHeight = maxHeight + kGap;
  // For example, 3 fronts and 5 backs with nRows 0 give 5 rows.
  const int rows = nRows == 0 ? static_cast<int>(std::max(frontCount, backCount)) : nRows;
  // With a largest width of 50, cellWidth is 52: one column gives a page 50 wide, two give 102. A
  // single column is used only when there are no backs and two columns are not forced.
  const double pageWidth = !isKeepTwoColumns && backCount == 0 ? cellWidth - kGap : 2 * cellWidth - kGap;
  const double pageHeight = rows * cellHeight - kGap;

  double x0 = 0;
  double firstTop = 0;
  // Whole-page mode puts the grid's top left at the page's top left; any other mode keeps the
  // first front shape's top left, so the front range must not be empty there.
  if (parameter->nAlignMode == KxAlignmentActionParameter::kWholePage) {
    KxActionLogDebug(parameter->Logger(), "整页对齐模式, 重新设置页面大小");
    page.SetSize(pageWidth, pageHeight);
    firstTop = pageHeight;
  } else {
    KxActionLogDebug(parameter->Logger(), "选中对齐模式, 不设置页面大小");
    kxhost::Shape first = front.Item(1);
    x0 = first.LeftX();
    firstTop = first.TopY();
  }

  const bool fill = parameter->isFillByDuplicate != 0;
  PlaceColumn(front, frontCount, rows, fill, x0, firstTop, cellHeight);
  PlaceColumn(back, backCount, rows, fill, x0 + cellWidth, firstTop, cellHeight);
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
