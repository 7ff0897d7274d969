// Horizontal and vertical alignment.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxErrorBoundary.h>
#include <KxPluginContext.h>

// The alignment actions join the library later; until then these commands
// pass their gates and find no action.
#if __has_include(<KxAlignmentHoriAction.h>) && __has_include(<KxAlignmentVertAction.h>)
#include <KxAlignmentHoriAction.h>
#include <KxAlignmentVertAction.h>
#if __has_include(<KxAlignmentActionParameter.h>)
#include <KxAlignmentActionParameter.h>
#endif
#define KX_HAVE_ALIGNMENT_ACTIONS 1
#endif

using namespace KxCommands;

namespace {

template <class Action>
void RunAlignment(const char* where, Action* KxPluginContext::*field, bool named) {
  KxGuard(where, [&] {
    KxPluginContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    Action* action = context->*field;
    if (!action) return;
#ifdef KX_HAVE_ALIGNMENT_ACTIONS
    // Page and both columns stay empty: the action decides them.
    ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentActionParameter parameter(context, ActiveDocument(*context),
                                                                          RunName(action, named), 1);
    parameter.askGroup = true;
    parameter.isFillByDuplicate = 0;
    parameter.nAlignMode = 0;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
#else
    (void)named;
#endif
  });
}

}  // namespace

void KxCommandHandlers::OnAlignmentHoriCommand(bool named) {
  RunAlignment("OnAlignmentHoriCommand", &KxPluginContext::alignmentHoriAction, named);
}

void KxCommandHandlers::OnAlignmentVertCommand(bool named) {
  RunAlignment("OnAlignmentVertCommand", &KxPluginContext::alignmentVertAction, named);
}
