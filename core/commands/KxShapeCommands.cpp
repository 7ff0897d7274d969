// Duplicate and symmetric rotation.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxDuplicateHoriAction.h>
#include <KxDuplicateVertAction.h>
#include <KxErrorBoundary.h>
#include <KxPluginContext.h>
#include <KxRotateAngleAction.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter;

namespace {

// A run on a plain record without the preprocess step or the group question.
template <class Action>
void RunPlain(const char* where, Action* KxPluginContext::*field, bool named) {
  KxGuard(where, [&] {
    KxPluginContext* context = ReadyContext();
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
  RunPlain("OnDuplicateHoriCommand", &KxPluginContext::duplicateHoriAction, named);
}

void KxCommandHandlers::OnDuplicateVertCommand(bool named) {
  RunPlain("OnDuplicateVertCommand", &KxPluginContext::duplicateVertAction, named);
}

void KxCommandHandlers::OnRotateAngleCommand(bool named) {
  RunPlain("OnRotateAngleCommand", &KxPluginContext::rotateAngleAction, named);
}
