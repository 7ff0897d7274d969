/*
 * Aligns a page's shapes into front and back columns. Check refuses an empty page and splits the
 * shapes. BeforeRun may strip thin outlines from page-sized frames. Run arranges the grid and
 * reports success.
 */
#include "KxAlignmentAction.h"

#include "IKxActionFacade.h"
#include "KxActionLog.h"
#include "KxFrontBackGrid.h"
#include "KxRecordCast.h"

#include <kxhost/Outline.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

constexpr double kFrameTolerance = 0.2;
constexpr double kThinOutline = 0.5;

}  // namespace

bool KxAlignmentAction::Check(KxActionParameter& parameter) {
  auto& record = RecordOf<KxAlignmentActionParameter>(parameter);
  // A refusal by the base check is always reported as status 0, whatever the base left there.
  if (!KxBaseAction::Check(parameter)) {
    parameter.status = kxStatusRefused;
    return false;
  }
  // A page set by the caller is kept; otherwise the document's active page is used.
  if (!record.pPage) record.pPage = parameter.GetDocument().ActivePage();
  if (record.pPage.Shapes().Count() <= 0) {
    Refuse(parameter, L": 文档中没有物件.");
    return false;
  }
  SplitFrontBack(&record);
  return true;
}

void KxAlignmentAction::BeforeRun(KxActionParameter& parameter) {
  IKxActionFacade* facade = Facade();
  if (!facade || !facade->IsAutoNoBorder()) return;
  auto& record = RecordOf<KxAlignmentActionParameter>(parameter);
  kxhost::ShapeRange shapes = record.pPage.Shapes().All();
  double maxWidth = 0;
  double maxHeight = 0;
  // Only top-level shapes set the maxima; guidelines are skipped so that they do not count as the
  // largest shape.
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (shape.Type() == kxhost::ShapeGuideline) continue;
    const double width = shape.SizeWidth();
    const double height = shape.SizeHeight();
    if (width > maxWidth) maxWidth = width;
    if (height > maxHeight) maxHeight = height;
  }
  // Group members are compared against these same page-level maxima.
  RemoveFrameOutlines(maxWidth, maxHeight, shapes);
}

void KxAlignmentAction::RemoveFrameOutlines(double maxWidth, double maxHeight, const kxhost::ShapeRange& range) {
  for (LONG i = 1; i <= range.Count(); ++i) {
    kxhost::Shape shape = range.Item(i);
    const LONG type = shape.Type();
    if (type == kxhost::ShapeGuideline) continue;
    if (type == kxhost::ShapeGroup) {
      RemoveFrameOutlines(maxWidth, maxHeight, shape.Shapes().All());
      continue;
    }
    // A frame is any shape within 0.2 of both maxima. For example, with maxima 210 by 297, a 209.9
    // by 296.9 rectangle qualifies, and its outline is removed if it is thinner than 0.5.
    if (maxWidth - shape.SizeWidth() < kFrameTolerance && maxHeight - shape.SizeHeight() < kFrameTolerance) {
      kxhost::Outline outline = shape.Outline();
      if (outline.Width() < kThinOutline) outline.SetNoOutline();
    }
  }
}

void KxAlignmentAction::Run(KxActionParameter& parameter) {
  auto& record = RecordOf<KxAlignmentActionParameter>(parameter);
  LogLine(L"开始执行\"" + name_ + L"\".");
  ArrangeFrontBackGrid(&record, 0, nullptr, nullptr, false);
  parameter.status = kxStatusSuccess;
  LogLine(L"\"" + name_ + L"\"执行完成.");
}

void KxAlignmentAction::SplitFrontBackBy(KxAlignmentActionParameter* parameter, const SplitOrder& order) const {
  kxhost::Application application = parameter->GetApplication();
  parameter->pFrontShapes = application.CreateShapeRange();
  parameter->pBackShapes = application.CreateShapeRange();
  kxhost::ShapeRange selection = parameter->GetDocument().SelectionRange().Clone();
  kxhost::ShapeRange page = parameter->pPage.Shapes().All();
  // Guidelines are taken out of both ranges before counting, so the mode is decided on real shapes
  // only.
  RemoveGuidelines(selection);
  RemoveGuidelines(page);

  if (parameter->nAlignMode == KxAlignmentActionParameter::kDecide) {
    const LONG selected = selection.Count();
    // One or no shape selected, or every shape selected, means the whole page: 10 of 10 selected
    // gives kWholePage, 3 of 10 gives kSelection.
    parameter->nAlignMode = selected <= 1 || selected == page.Count() ? KxAlignmentActionParameter::kWholePage
                                                                      : KxAlignmentActionParameter::kSelection;
  }
  if (parameter->nAlignMode == KxAlignmentActionParameter::kWholePage) {
    SortShapeRange(page, order.pageOrder);
    order.split(page, parameter->pFrontShapes, parameter->pBackShapes);
  } else {
    // In selection mode every selected shape goes to the front column, and the back column stays
    // empty.
    parameter->pFrontShapes.AddRange(selection);
  }
  SortShapeRange(parameter->pFrontShapes, order.columnOrder);
  SortShapeRange(parameter->pBackShapes, order.columnOrder);
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
