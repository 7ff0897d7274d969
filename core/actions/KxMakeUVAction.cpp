/*
 * Builds the varnish page for UV printing. The check stores the selected varnish shapes. The run
 * moves them onto a new page and lays out the work page's front and back grid. It then lays out
 * the varnish page on the same grid, keeping the work page's row count and its cell maxima, so
 * each varnish piece sits in the cell of its artwork piece. Last, every varnish shape, duplicates
 * included, is replaced by a bitmap of the same size and place. Unequal columns end the run with
 * an error message.
 */
#include "KxMakeUVAction.h"

#include "KxActionLog.h"
#include "KxAlignmentVertAction.h"
#include "KxFacePages.h"
#include "KxFrontBackGrid.h"
#include "KxRecordCast.h"

#include <kxhost/Layer.h>
#include <kxhost/Page.h>

#include <algorithm>
#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Dots per inch of the varnish bitmaps.
constexpr LONG kVarnishResolution = 1200;

// Columns of more than one piece each must pair up row by row: an error
// that rolls the run back.
bool FailOnUnequalColumns(KxActionParameter& parameter, const wchar_t* first, LONG fronts, const wchar_t* second,
                          LONG backs) {
  // For example, 3 and 1 passes, 3 and 3 passes, and 3 and 2 fails. A column of zero or one piece
  // never fails.
  if (fronts <= 1 || backs <= 1 || fronts == backs) return false;
  parameter.status = kxStatusErrorMessage;
  parameter.SetMessage(CountMismatchMessage(first, fronts, second, backs, L"UV制作失败.").c_str());
  return true;
}

void RasterizeColumn(const kxhost::ShapeRange& column) {
  const LONG count = column.Count();
  for (LONG i = 1; i <= count; ++i) KxMakeUVAction::RasterizeKeepingBounds(column.Item(i));
}

}  // namespace

// Fails in order: the base check, then an empty page (a warning), then no selection, then a
// selection of every shape on the page, which would leave no artwork behind. Only a check that
// passes stores the varnish range.
bool KxMakeUVAction::Check(KxActionParameter& parameter) {
  auto& record = RecordOf<KxMakeUVActionParameter>(parameter);
  if (!KxBaseAction::Check(parameter)) {
    parameter.status = kxStatusRefused;
    return false;
  }
  kxhost::Document document = parameter.GetDocument();
  const LONG pageShapes = document.ActivePage().Shapes().Count();
  if (pageShapes <= 0) {
    parameter.status = kxStatusWarning;
    parameter.SetMessage(L"文档中没有物件, UV制作停止.");
    return false;
  }
  kxhost::ShapeRange selection = document.SelectionRange();
  if (selection.Count() <= 0) {
    Refuse(parameter, L": 请选择需要制作UV的物件.");
    return false;
  }
  if (pageShapes == selection.Count()) {
    Refuse(parameter, L": 不能将物件全制作为UV.");
    return false;
  }
  // Stores a clone of the selection range for the run.
  record.pUVShapes = selection.Clone();
  return true;
}

void KxMakeUVAction::Run(KxActionParameter& parameter) {
  auto& record = RecordOf<KxMakeUVActionParameter>(parameter);
  kxhost::Document document = parameter.GetDocument();
  LogStart();
  kxhost::Page workPage = document.ActivePage();

  KxActionLogDebug(Logger(), "第一步: 创建UV物件操作页面...");
  kxhost::ShapeRange varnish = record.pUVShapes;
  // The new page is sized to the varnish shapes' bounds.
  kxhost::Page varnishPage = document.AddPagesEx(1, varnish.SizeWidth(), varnish.SizeHeight());
  varnishPage.SetName(kUVWorkPageName);

  LogLine(L"第二步: 将UV物件[" + std::to_wstring(varnish.Count()) + L" 个]移动至UV操作页面...");
  // The varnish shapes are moved to the origin together before they change page.
  varnish.SetLeftX(0);
  varnish.SetBottomY(0);
  varnish.MoveToLayer(varnishPage.ActiveLayer());

  KxActionLogDebug(Logger(), "第三步: 处理当前页面, 正背面物件分组, 正背面物件数...");
  workPage.Activate();
  KxAlignmentActionParameter grid(services_, document, nullptr, 0);
  // Splits the work page, which now holds only the artwork, into the grid record's front and back
  // ranges.
  SplitWholePage(grid, workPage);
  const LONG fronts = grid.pFrontShapes.Count();
  const LONG backs = grid.pBackShapes.Count();
  if (FailOnUnequalColumns(parameter, L"正面物件数", fronts, L"背面物件数", backs)) {
    LogEnd();
    return;
  }
  double maxWidth = 0;
  double maxHeight = 0;
  // The first layout measures the maxima over the artwork. It uses one column when there are no
  // backs.
  ArrangeFrontBackGrid(&grid, 0, &maxWidth, &maxHeight, false);

  KxActionLogDebug(Logger(), "第四步: 处理UV操作页面, 正背面物件分组, 正背面物件数...");
  // The same record is reused for the varnish page. The maxima carried over make its cells at
  // least as large as the artwork's.
  SplitWholePage(grid, varnishPage);
  const LONG uvFronts = grid.pFrontShapes.Count();
  const LONG uvBacks = grid.pBackShapes.Count();
  if (FailOnUnequalColumns(parameter, L"正面UV物件数", uvFronts, L"背面UV物件数", uvBacks)) {
    LogEnd();
    return;
  }
  // Each varnish piece takes the cell of its artwork piece.
  grid.isFillByDuplicate = 1;
  // Rows come from the artwork's longer column, and two columns are kept when the artwork has
  // backs. With 4 fronts and 4 backs but one varnish shape per column, each varnish column is
  // filled to 4.
  ArrangeFrontBackGrid(&grid, static_cast<int>(std::max(fronts, backs)), &maxWidth, &maxHeight, backs > 0);

  // Runs after the layout, so the duplicates added by fill are rasterized too.
  RasterizeColumn(grid.pFrontShapes);
  RasterizeColumn(grid.pBackShapes);
  parameter.status = kxStatusSuccess;
  LogEnd();
}

// Size and position are read before the conversion and put back on the bitmap afterwards, so it
// takes the vector shape's exact box.
kxhost::Shape KxMakeUVAction::RasterizeKeepingBounds(const kxhost::Shape& shape) {
  const double width = shape.SizeWidth();
  const double height = shape.SizeHeight();
  const double left = shape.LeftX();
  const double bottom = shape.BottomY();
  kxhost::Shape bitmap =
      shape.ConvertToBitmapEx(0, VARIANT_FALSE, VARIANT_TRUE, kVarnishResolution, 1, VARIANT_TRUE, VARIANT_FALSE, 95);
  bitmap.SetSizeWidth(width);
  bitmap.SetSizeHeight(height);
  bitmap.SetLeftX(left);
  bitmap.SetBottomY(bottom);
  return bitmap;
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
