// Duplicate and symmetric rotation.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxDuplicateHoriAction.h>
#include <KxDuplicateVertAction.h>
#include <KxCommandContext.h>
#include <KxRotateAngleAction.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter;

namespace {

// A run on a plain record without the preprocess step or the group question.
template <class Action>
void RunPlain(const KxCommandHandlers& commands, const char* where, Action* KxCommandContext::*field, bool named) {
  // The three commands share this body through a pointer to member; `context->*field` picks their
  // action. The commands are taken by const reference, so KxGuard and ReadyContext are called as
  // const members. The parameter gets 0 as its last argument.
  commands.KxGuard(where, [&] {
    KxCommandContext* context = commands.ReadyContext();
    if (!context || !PassGates(*context)) return;
    Action* action = context->*field;
    if (!action) return;
    KxActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 0);
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}

}  // namespace

// Each of these commands differs only in its guard name and its action field.
void KxCommandHandlers::OnDuplicateHoriCommand(bool named) {
  RunPlain(*this, "OnDuplicateHoriCommand", &KxCommandContext::duplicateHoriAction, named);
}

void KxCommandHandlers::OnDuplicateVertCommand(bool named) {
  RunPlain(*this, "OnDuplicateVertCommand", &KxCommandContext::duplicateVertAction, named);
}

void KxCommandHandlers::OnRotateAngleCommand(bool named) {
  RunPlain(*this, "OnRotateAngleCommand", &KxCommandContext::rotateAngleAction, named);
}
