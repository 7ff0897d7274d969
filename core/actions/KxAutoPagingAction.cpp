/*
 * Splits a page's pieces into front and back columns, checks their counts, then lays each column
 * out on the grid and moves it onto a new face page of its own. The check stores the page and its
 * columns in the paging record, and those of a "UV页面" when one exists; the run works from what the
 * check stored. The UV page follows the normal one, on face pages of the normal size, and each
 * source page is deleted once emptied.
 */
#include "KxAutoPagingAction.h"

#include "KxActionLog.h"
#include "KxAlignmentVertAction.h"
#include "KxFacePages.h"
#include "KxFrontBackGrid.h"
#include "KxGuideLineActionParameter.h"
#include "KxRecordCast.h"

#include <kxhost/Layer.h>

#include <algorithm>
#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Matches any of the three varnish page names.
bool IsVarnishPageName(const std::wstring& name) {
  return name == kUVWorkPageName || name == kUVFrontPageName || name == kUVBackPageName;
}

std::wstring CountMismatch(const wchar_t* first, LONG a, const wchar_t* second, LONG b) {
  return CountMismatchMessage(first, a, second, b, L"自动分页停止.");
}

}  // namespace

bool KxAutoPagingAction::Check(KxActionParameter& parameter) {
  auto& record = RecordOf<KxPagingActionParameter>(parameter);
  if (!CheckHasShapesSilently(parameter)) return false;
  kxhost::Document document = parameter.GetDocument();
  kxhost::Page page = document.ActivePage();
  if (IsVarnishPageName(page.Name())) {
    if (document.Pages().Count() != 2) {
      Warn(parameter, L"不能在\"UV页面\", \"UV正面\", \"UV背面\"上使用分页功能, 自动分页停止.");
      return false;
    }
    // With exactly two pages the check moves to the other one: from index 2 to page 1, from any
    // other index to page 2.
    page = document.Pages().Item(page.Index() == 2 ? 1 : 2);
    page.Activate();
  }

  // One scratch record serves both splits; SplitWholePage resets its page and mode each time.
  KxAlignmentActionParameter columns(services_, document, nullptr, 0);
  SplitWholePage(columns, page);
  KxActionLogDebug(Logger(), "检测正背面物件数量...");
  const LONG fronts = columns.pFrontShapes.Count();
  const LONG backs = columns.pBackShapes.Count();
  // A column of one piece is filled up to the other's length.
  if (fronts > 1 && backs > 1 && fronts != backs) {
    Warn(parameter, CountMismatch(L"正面物件数", fronts, L"背面物件数", backs));
    return false;
  }
  record.pPage = page;
  record.pFrontShapes = columns.pFrontShapes;
  record.pBackShapes = columns.pBackShapes;
  // Example: 6 fronts and 1 back pass and give 6 rows; 6 and 4 are refused; 1 and 0 give one row.
  const LONG rows = std::max(fronts, backs);

  KxActionLogDebug(Logger(), "检测是否存在\"UV页面\"页面中...");
  kxhost::Page varnish = FindPageNamed(document, kUVWorkPageName);
  // Without a UV work page the check ends here and leaves the record's UV fields as they were.
  if (!varnish) return true;
  SplitWholePage(columns, varnish);
  KxActionLogDebug(Logger(), "检测正背UV面物件数量...");
  const LONG uvFronts = columns.pFrontShapes.Count();
  const LONG uvBacks = columns.pBackShapes.Count();
  const LONG uvRows = std::max(uvFronts, uvBacks);
  if (uvFronts > 1 && uvBacks > 1 && uvFronts != uvBacks) {
    Warn(parameter, CountMismatch(L"正面UV物件数", uvFronts, L"背面UV物件数", uvBacks));
    return false;
  }
  // A UV split of at most one row passes whatever the normal count; 6 normal rows against 3 UV
  // rows are refused.
  if (uvRows > 1 && uvRows != rows) {
    Warn(parameter, CountMismatch(L"正常物件数", rows, L"UV物件数", uvRows));
    return false;
  }
  record.pUVPage = varnish;
  record.pUVFrontShapes = columns.pFrontShapes;
  record.pUVBackShapes = columns.pBackShapes;
  return true;
}

void KxAutoPagingAction::Run(KxActionParameter& parameter) {
  auto& record = RecordOf<KxPagingActionParameter>(parameter);
  kxhost::Document document = parameter.GetDocument();
  LogStart();
  const LONG rows = std::max(record.pFrontShapes.Count(), record.pBackShapes.Count());

  KxAlignmentActionParameter grid(services_, document, nullptr, 0);
  grid.pPage = record.pPage;
  grid.pFrontShapes = record.pFrontShapes;
  grid.pBackShapes = record.pBackShapes;
  // The shorter column is filled with duplicates; the UV pass below keeps this and the whole-page
  // mode.
  grid.isFillByDuplicate = 1;
  grid.nAlignMode = KxAlignmentActionParameter::kWholePage;
  double maxWidth = 0;
  double maxHeight = 0;
  ArrangeFrontBackGrid(&grid, 0, &maxWidth, &maxHeight, false);
  const double pageWidth = maxWidth;
  // Rows are 2 apart: cells 50 high in 3 rows give 52 * 3 - 2 = 154, three cells and two gaps.
  const double pageHeight = (maxHeight + 2) * rows - 2;

  MoveColumnToFacePage(document, kFrontPageName, L"正面", record.pFrontShapes, pageWidth, pageHeight);
  // A back face page is made only for a non-empty back column.
  if (record.pBackShapes.Count() > 0)
    MoveColumnToFacePage(document, kBackPageName, L"背面", record.pBackShapes, pageWidth, pageHeight);
  record.pPage.Delete();

  if (record.pUVPage) {
    KxActionLogDebug(Logger(), "对\"UV页面\"内的物件进行分页操作...");
    grid.pPage = record.pUVPage;
    grid.pFrontShapes = record.pUVFrontShapes;
    grid.pBackShapes = record.pUVBackShapes;
    // The normal grid's rows and at least its cells.
    ArrangeFrontBackGrid(&grid, static_cast<int>(rows), &maxWidth, &maxHeight, false);
    // The UV face pages take the normal page size, so both sets of face pages match.
    MoveColumnToFacePage(document, kUVFrontPageName, L"正面UV", record.pUVFrontShapes, pageWidth, pageHeight);
    if (record.pUVBackShapes.Count() > 0)
      MoveColumnToFacePage(document, kUVBackPageName, L"背面UV", record.pUVBackShapes, pageWidth, pageHeight);
    record.pUVPage.Delete();
  }

  document.Pages().Item(1).Activate();
  RunBleedLines(parameter, KxGuideLineActionParameter::kDraw, record.dBleedWidth);
  // The bleed lines' own result does not change the paging's.
  parameter.status = kxStatusSuccess;
  LogEnd();
}

kxhost::Page KxAutoPagingAction::AddFacePage(const kxhost::Document& document, const wchar_t* name, double width,
                                             double height) {
  kxhost::Page page = document.AddPagesEx(1, width, height);
  page.SetName(name);
  // The new page's guides and grid are hidden, unprintable and locked.
  for (const kxhost::Layer& layer : {page.GuidesLayer(), page.GridLayer()}) {
    layer.SetVisible(VARIANT_FALSE);
    layer.SetPrintable(VARIANT_FALSE);
    layer.SetEditable(VARIANT_FALSE);
  }
  return page;
}

void KxAutoPagingAction::MoveColumnToFacePage(const kxhost::Document& document, const wchar_t* pageName,
                                              const wchar_t* logName, const kxhost::ShapeRange& column, double width,
                                              double height) {
  LogLine(std::wstring(L"创建\"") + logName + L"\"页面...");
  kxhost::Page page = AddFacePage(document, pageName, width, height);
  LogLine(std::wstring(L"将物件移动至\"") + logName + L"\"页面中...");
  // The column's lower-left corner goes onto the page's lower-left corner before the move to its
  // active layer.
  column.SetLeftX(page.LeftX());
  column.SetBottomY(page.BottomY());
  column.MoveToLayer(page.ActiveLayer());
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
