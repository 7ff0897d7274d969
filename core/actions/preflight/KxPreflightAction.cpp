/*
 * Runs the preflight in two phases that the mode bits select. The check walks the selected pages,
 * then their layers and shapes, going into containers, groups and symbol instances. It runs ten
 * checkers on each plain shape and records any problems in the report, together with the page and
 * the containers entered to reach the shape. The repair goes back to each recorded object and
 * sends each of its problems to the checker matching the problem type. After each object it
 * reports how many objects are done to the facade.
 */
#include "KxPreflightAction.h"

#include <IKxActionFacade.h>
#include <KxActionLog.h>
#include <KxContainerEdits.h>
#include <kxhost/PowerClip.h>
#include <kxhost/Symbol.h>

#include <algorithm>
#include <cwchar>
#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// The selector value that checks every page. Any other selector is read for a leading page number.
const wchar_t* const kAllPages = L"所有页";

void ReportFixProgress(IKxActionFacade* facade, int done) {
  // With no facade, progress is not reported, but repairs still run.
  if (facade) facade->SetFixProgress(done);
}

}  // namespace

KxPreflightAction::KxPreflightAction(IKxActionServices* services) : KxBaseAction(services, L"印前检查") {}

KxPreflightAction::~KxPreflightAction() = default;

void KxPreflightAction::Run(KxActionParameter& base) {
  auto& parameter = static_cast<KxPreflightActionParameter&>(base);
  LogStart();
  // Saved before either phase because RepairerOf passes it to the ole_ and text_ repairs.
  option_ = parameter.option;
  kxhost::Document document = parameter.GetDocument();

  // Both bits may be set in one run. The check runs first, so the repair loop sees the traps it
  // has just added.
  if (parameter.GetMode() & kxPreflightCheck) CheckPages(parameter, document);

  if (parameter.GetMode() & kxPreflightRepair) {
    IKxActionFacade* facade = Facade();
    int done = 0;
    for (KxTrapObject* object : parameter.GetReport()->GetTrapObjects()) {
      FixObject(*object);
      ReportFixProgress(facade, ++done);
    }
  }

  parameter.status = kxStatusSuccess;
  LogEnd();
}

void KxPreflightAction::CheckPages(KxPreflightActionParameter& parameter, const kxhost::Document& document) {
  kxhost::Pages pages = document.Pages();
  const LONG count = pages.Count();
  LogLine(L"发现" + std::to_wstring(count) + L"个页面需要进行检查.");

  KxPreflightReport& report = *parameter.GetReport();
  KxContainerEdits stack;
  const wchar_t* selector = parameter.GetPageSelector();
  // A null selector stops after the page count is logged, before the user's page is saved, so no
  // page is checked or switched.
  if (!selector) return;
  // Containers can only be entered on the active page: the walk activates
  // the page it checks when it meets one, and the user's page comes back after.
  kxhost::Page userPage = document.ActivePage();
  if (std::wcscmp(selector, kAllPages) == 0) {
    for (LONG i = 1; i <= count; ++i) CheckPage(report, document, pages.Item(i), stack);
  } else {
    // A page entry "%d:%s" starts with its page number; no digits read as 0.
    const long number = std::wcstol(selector, nullptr, 10);
    // Example: "3:Cover" reads as 3 and checks page 3 only when the document has at least 3 pages.
    // Out-of-range or non-numeric selectors check nothing.
    if (number >= 1 && number <= count) CheckPage(report, document, pages.Item(static_cast<LONG>(number)), stack);
  }
  // Reactivates the saved page only if the walk actually left it.
  if (userPage && !document.ActivePage().sameObject(userPage)) userPage.Activate();
}

void KxPreflightAction::CheckPage(KxPreflightReport& report, const kxhost::Document& document, const kxhost::Page& page,
                                  KxContainerEdits& stack) {
  LogLine(L"开始对第" + std::to_wstring(page.Index()) + L"页[" + page.Name() + L"]进行检查...");
  kxhost::Layers layers = page.Layers();
  for (LONG i = 1; i <= layers.Count(); ++i) CheckLayer(report, document, page, layers.Item(i), stack);
}

void KxPreflightAction::CheckLayer(KxPreflightReport& report, const kxhost::Document& document,
                                   const kxhost::Page& page, const kxhost::Layer& layer, KxContainerEdits& stack) {
  LogLine(L"开始对第" + std::to_wstring(layer.Index()) + L"图层[" + layer.Name() + L"]进行检查...");
  CheckShapeRange(report, document, page, layer.Shapes().All(), stack);
}

void KxPreflightAction::CheckShapeRange(KxPreflightReport& report, const kxhost::Document& document,
                                        const kxhost::Page& page, const kxhost::ShapeRange& range,
                                        KxContainerEdits& stack) {
  for (LONG i = 1; i <= range.Count(); ++i) CheckShape(report, document, page, range.Item(i), stack);
}

void KxPreflightAction::CheckShape(KxPreflightReport& report, const kxhost::Document& document,
                                   const kxhost::Page& page, kxhost::Shape shape, KxContainerEdits& stack) {
  // A container's contents are checked with it on the stack, then its frame.
  if (kxhost::PowerClip container = shape.PowerClip()) {
    // Only the outermost container switches pages; nested ones are entered on a page that is
    // already active.
    if (stack.Entered().empty() && !document.ActivePage().sameObject(page)) page.Activate();
    stack.Enter(container);
    // While a container is entered, the active layer holds its contents, so this recursion checks
    // them with the stack recording the path.
    CheckLayer(report, document, page, document.ActiveLayer(), stack);
    stack.LeaveLast();
    // Contents are relocked after leaving if they were found unlocked.
    if (container.LockContents() == VARIANT_FALSE) container.SetLockContents(VARIANT_TRUE);
  }
  // A symbol instance is checked as the group of its shapes, in its place.
  if (shape.Type() == kxhost::ShapeSymbol) shape = shape.Symbol().Revert().Group();
  if (shape.Type() == kxhost::ShapeGroup) {
    CheckShapeRange(report, document, page, shape.Shapes().All(), stack);
    // A group is never checked as a shape itself. Only its members are checked, each through
    // CheckShape.
    return;
  }

  Preflights::KxProblemList problems;
  Preflights::KxBasePreflight* const order[] = {&extrudeGroup_, &effect_,    &ole_,   &specialFill_, &specialShape_,
                                                &bitmap_,       &overprint_, &color_, &outline_,     &text_};
  for (Preflights::KxBasePreflight* item : order) item->Check(problems, shape);
  // Shapes with no problems leave no entry in the report.
  if (!problems.empty()) report.AddTraps(page, shape, stack.Entered(), std::move(problems));
}

// Both out-parameters are reset on every call. Example: type 9 returns bitmap_ with bitmapMode 2
// and option 0. An unknown type returns nullptr, and FixObject skips that item.
Preflights::KxBasePreflight* KxPreflightAction::RepairerOf(int type, int& bitmapMode, int& option) {
  bitmapMode = 0;
  option = 0;
  switch (type) {
    case 1: return &extrudeGroup_;
    case 2: return &effect_;
    case 3: option = option_; return &ole_;
    case 4: return &specialFill_;
    case 5: return &specialShape_;
    case 6:
    case 8: bitmapMode = 1; return &bitmap_;
    case 7:
    case 9:
    case 10:
    case 11:
    case 12: bitmapMode = 2; return &bitmap_;
    case 13: return &overprint_;
    case 14:
    case 15:
    case 16:
    case 17: return &color_;
    case 18:
    case 19: return &outline_;
    case 20: option = option_; return &text_;
    default: return nullptr;
  }
}

void KxPreflightAction::FixObject(KxTrapObject& object) {
  // The page is activated before any container is entered, as the check walk does.
  object.GetPage().Activate();
  KxContainerEdits entered;
  for (const kxhost::PowerClip& container : object.GetContainers()) entered.Enter(container);

  std::vector<KxTrapItem*> items = object.GetTrapItems();
  // The stable sort runs repairs in problem-type order and keeps the report's order among items of
  // equal type.
  std::stable_sort(items.begin(), items.end(), LessProblemType);
  // Each repair works on the shape the one before produced.
  kxhost::Shape shape = object.GetShape();
  for (const KxTrapItem* item : items) {
    int bitmapMode = 0;
    int option = 0;
    Preflights::KxBasePreflight* repairer = RepairerOf(item->GetType(), bitmapMode, option);
    if (repairer) repairer->Fix(shape, bitmapMode, option);
  }
  // Leaving every entered container lets the next object start from the page's top level.
  entered.LeaveAll();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
