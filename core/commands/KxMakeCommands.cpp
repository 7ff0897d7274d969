// UV making, gripper margin and make-up.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxMakeUVAction.h>
#include <KxMakeUVActionParameter.h>
#include <KxMakeUpAction.h>
#include <KxMakeUpActionParameter.h>
#include <KxMouthAction.h>
#include <KxMouthActionParameter.h>
#include <KxCommandContext.h>

using namespace KxCommands;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

// askGroup is set before Execute, so the run may ask its group question. The result box is shown
// whatever the outcome.
void KxCommandHandlers::OnMakeUVCommand(bool named) {
  KxGuard("OnMakeUVCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->makeUVAction;
    if (!action) return;
    Actions::KxMakeUVActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 1);
    parameter.askGroup = true;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}

void KxCommandHandlers::OnMouthCommand(double modelWidth, double modelHeight, int countAcross, int countDown) {
  KxGuard("OnMouthCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->mouthAction;
    if (!action) return;
    // This run always uses the action's own name, since the command takes no `named` flag.
    Actions::KxMouthActionParameter parameter(context, ActiveDocument(*context), action->GetName(), 1);
    parameter.askGroup = true;
    // Model size and the counts across and down go to the action as given. A zero or negative
    // count is not stopped here.
    parameter.dModelWidth = modelWidth;
    parameter.dModelHeight = modelHeight;
    parameter.nModelNumH = countAcross;
    parameter.nModelNumV = countDown;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}

// This follows the same steps as OnMouthCommand, on the make-up action, with the bleed width as
// its one extra value.
void KxCommandHandlers::OnMakeUpCommand(double modelWidth, double modelHeight, int countAcross, int countDown,
                                        double bleedWidth) {
  KxGuard("OnMakeUpCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->makeUpAction;
    if (!action) return;
    Actions::KxMakeUpActionParameter parameter(context, ActiveDocument(*context), action->GetName(), 1);
    parameter.askGroup = true;
    parameter.dModelWidth = modelWidth;
    parameter.dModelHeight = modelHeight;
    parameter.nModelNumH = countAcross;
    parameter.nModelNumV = countDown;
    parameter.dBleedWidth = bleedWidth;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}
