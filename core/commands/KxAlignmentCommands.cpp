// Horizontal and vertical alignment.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxCommandContext.h>

#include <KxAlignmentActionParameter.h>
#include <KxAlignmentHoriAction.h>
#include <KxAlignmentVertAction.h>

using namespace KxCommands;

namespace {

// Both alignment commands share this body, and the pointer to member picks which action of the
// context runs. A refused gate or a null action ends the command without a box.
template <class Action>
void RunAlignment(const KxCommandHandlers& commands, const char* where, Action* KxCommandContext::*field, bool named) {
  // Any exception from the run is logged under the command's name and then swallowed.
  commands.KxGuard(where, [&] {
    KxCommandContext* context = commands.ReadyContext();
    if (!context || !PassGates(*context)) return;
    Action* action = context->*field;
    if (!action) return;
    // Page and both columns stay empty: the action decides them.
    ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentActionParameter parameter(context, ActiveDocument(*context),
                                                                          RunName(action, named), 1);
    parameter.askGroup = true;
    parameter.isFillByDuplicate = 0;
    parameter.nAlignMode = 0;
    action->Execute(parameter, 0);
    // The box comes after Execute so it shows the message the action left in the parameter; with
    // no message nothing appears.
    ShowResultBox(*context, parameter);
  });
}

}  // namespace

void KxCommandHandlers::OnAlignmentHoriCommand(bool named) {
  RunAlignment(*this, "OnAlignmentHoriCommand", &KxCommandContext::alignmentHoriAction, named);
}

void KxCommandHandlers::OnAlignmentVertCommand(bool named) {
  RunAlignment(*this, "OnAlignmentVertCommand", &KxCommandContext::alignmentVertAction, named);
}
