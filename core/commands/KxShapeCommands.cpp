// Duplicate and symmetric rotation.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxDuplicateHoriAction.h>
#include <KxDuplicateVertAction.h>
#include <KxPluginContext.h>
#include <KxRotateAngleAction.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter;

namespace {

// A run on a plain record without the preprocess step or the group question.
template <class Action>
void RunPlain(const KxCommandHandlers& commands, const char* where, Action* KxPluginContext::*field, bool named) {
  commands.KxGuard(where, [&] {
    KxPluginContext* context = commands.ReadyContext();
    if (!context || !PassGates(*context)) return;
    Action* action = context->*field;
    if (!action) return;
    KxActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 0);
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}

}  // namespace

void KxCommandHandlers::OnDuplicateHoriCommand(bool named) {
  RunPlain(*this, "OnDuplicateHoriCommand", &KxPluginContext::duplicateHoriAction, named);
}

void KxCommandHandlers::OnDuplicateVertCommand(bool named) {
  RunPlain(*this, "OnDuplicateVertCommand", &KxPluginContext::duplicateVertAction, named);
}

void KxCommandHandlers::OnRotateAngleCommand(bool named) {
  RunPlain(*this, "OnRotateAngleCommand", &KxPluginContext::rotateAngleAction, named);
}
