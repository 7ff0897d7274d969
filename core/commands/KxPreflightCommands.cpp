// The preflight commands: the preflight window for the active document, a
// check handed to the window, locating and repairing listed shapes, and the
// automatic check-and-repair loop.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"
#include "KxPreflightLabels.h"

#include <IKxCorelDRAWUI.h>
#include <KxCommandContext.h>
#include <kxhost/Application.h>
#include <kxhost/Page.h>
#include <preflight/KxPreflightAction.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxPreflightActionParameter;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

namespace {

// These are the run names given to the check and repair parameters. kAllPages is the page selector
// the automatic loop uses.
const wchar_t* const kCheckName = L"印前检查";
const wchar_t* const kRepairName = L"印前修复";
const wchar_t* const kAllPages = L"所有页";
// The automatic loop stops after this many repairs.
constexpr int kMaxAutoRepairs = 6;

// A report counts as empty when it lists neither trap items nor trap objects. The automatic loop
// stops on such a report.
bool IsEmpty(const KxPreflightReport& report) {
  return report.GetTrapItems().empty() && report.GetTrapObjects().empty();
}

}  // namespace

// A visible window is hidden without any gate. Only opening the window passes the gates and needs
// an active document.
void KxCommandHandlers::TogglePreflightWindow() {
  KxGuard("TogglePreflightWindow", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context) return;
    if (context->ui->IsPreflightWindowVisible()) {
      context->ui->HidePreflightWindow();
      return;
    }
    if (!PassGates(*context)) return;
    kxhost::Document document = ActiveDocument(*context);
    if (!document) return;
    // The labels are kept in locals so that their c_str pointers stay valid for the
    // ShowPreflightWindow call.
    const std::wstring version = KxPreflightVersionLabel(document.Version());
    const std::vector<std::wstring> pages = KxPreflightPageLabels(document);
    context->ui->ShowPreflightWindow(document.Name().c_str(), version.c_str(), pages);
  });
}

void KxCommandHandlers::RunPreflightCheck(const wchar_t* pageSelector) {
  KxGuard("RunPreflightCheck", [&] {
    KxCommandContext* context = ReadyContext();
    // The window asks again on its next check: no dialog from here.
    if (!context || !context->ui->IsUpToDate() || !context->ui->IsLoggedIn()) return;
    auto* action = context->preflightAction;
    kxhost::Document document = ActiveDocument(*context);
    if (!action || !document) return;
    KxPreflightActionParameter parameter(Actions::kxPreflightCheck, context, document, kCheckName, 1);
    parameter.SetPageSelector(pageSelector);
    parameter.askGroup = true;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
    // Results reach the window only after a successful check; a failed check sends none.
    if (parameter.Succeeded()) context->ui->SetPreflightResults(parameter.GetReport());
  });
}

// It returns 0 for a null object or no context. Otherwise `located` is KxGuard's result. The page
// is activated before the shape is selected and the active view zooms to it.
int KxCommandHandlers::LocatePreflightObject(KxTrapObject* object) {
  if (!object) return 0;
  KxCommandContext* context = ReadyContext();
  if (!context) return 0;
  const bool located = KxGuard("LocatePreflightObject", [&] {
    if (kxhost::Page page = object->GetPage()) page.Activate();
    if (kxhost::Shape shape = object->GetShape()) {
      shape.CreateSelection();
      context->application.ActiveWindow().ActiveView().ZoomToSelection();
    }
  });
  // The shape or its page is gone: the object keeps no reference to it.
  if (!located) object->ReleaseHostObjects();
  return located ? 1 : 0;
}

// The handler builds a one-off report. With an object given, it adds only that object's trap of
// the item's type. Without one, it adds every object of the item with that type. Type 0 adds
// nothing, so an empty report goes to PreflightFix.
int KxCommandHandlers::FixPreflightObject(KxTrapItem* item, KxTrapObject* object) {
  KxCommandContext* context = ReadyContext();
  if (!context || !context->preflightAction || !item) return 0;
  int fixed = 0;
  KxGuard("FixPreflightObject", [&] {
    KxPreflightReport report;
    const int type = item->GetType();
    if (type != 0) {
      if (object) {
        report.AddTrap(object->GetPage(), object->GetShape(), object->GetContainers(), type);
      } else {
        for (auto it = item->ObjectsBegin(); it != item->ObjectsEnd(); ++it) {
          report.AddTraps((*it)->GetPage(), (*it)->GetShape(), (*it)->GetContainers(), {type});
        }
      }
    }
    // Option 0 here; the automatic loop passes 1.
    fixed = PreflightFix(&report, 0);
  });
  return fixed;
}

// It returns 1 only when the repair parameter succeeded. A null report merges nothing into the
// parameter's own report.
int KxCommandHandlers::PreflightFix(KxPreflightReport* report, int option) {
  KxCommandContext* context = ReadyContext();
  if (!context || !context->preflightAction) return 0;
  int fixed = 0;
  KxGuard("PreflightFix", [&] {
    auto* action = context->preflightAction;
    KxPreflightActionParameter parameter(Actions::kxPreflightRepair, context, ActiveDocument(*context), kRepairName, 0);
    // A listed shape deleted since its check raises here: nothing is repaired.
    if (report) parameter.GetReport()->Merge(*report);
    // The option is both stored on the parameter and passed to Execute.
    parameter.option = option;
    action->Execute(parameter, option);
    ShowResultBox(*context, parameter);
    fixed = parameter.Succeeded() ? 1 : 0;
  });
  return fixed;
}

// Each pass makes a fresh check of all pages and shows its box. The loop ends on a failed check,
// an empty report, or once kMaxAutoRepairs repairs are done. With 6, that is at most 6 repairs and
// 7 checks.
void KxCommandHandlers::OnAutoPreflightCommand() {
  KxGuard("OnAutoPreflightCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context) return;
    auto* action = context->preflightAction;
    kxhost::Document document = ActiveDocument(*context);
    if (!action || !document) return;
    for (int repairs = 0;; ++repairs) {
      KxPreflightActionParameter check(Actions::kxPreflightCheck, context, document, kCheckName, 1);
      // The loop checks and repairs the whole document.
      check.SetPageSelector(kAllPages);
      action->Execute(check, 1);
      ShowResultBox(*context, check);
      // A rolled-back check lists nothing that may be repaired.
      if (!check.Succeeded() || IsEmpty(*check.GetReport()) || repairs == kMaxAutoRepairs) return;
      // The repair's own result is not used; the next check decides whether to go on.
      PreflightFix(check.GetReport(), 1);
    }
  });
}
