// UV making, gripper margin and make-up.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxErrorBoundary.h>
#include <KxPluginContext.h>

// These actions join the library later; until then their commands pass
// their gates and find no action.
#if __has_include(<KxMakeUVAction.h>)
#include <KxMakeUVAction.h>
#if __has_include(<KxMakeUVActionParameter.h>)
#include <KxMakeUVActionParameter.h>
#endif
#define KX_HAVE_MAKE_UV_ACTION 1
#endif
#if __has_include(<KxMakeUpAction.h>) && __has_include(<KxMouthAction.h>)
#include <KxMakeUpAction.h>
#include <KxMouthAction.h>
#if __has_include(<KxMakeUpActionParameter.h>)
#include <KxMakeUpActionParameter.h>
#endif
#if __has_include(<KxMouthActionParameter.h>)
#include <KxMouthActionParameter.h>
#endif
#define KX_HAVE_MAKE_UP_ACTIONS 1
#endif

using namespace KxCommands;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

void KxCommandHandlers::OnMakeUVCommand(bool named) {
  KxGuard("OnMakeUVCommand", [&] {
    KxPluginContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->makeUVAction;
    if (!action) return;
#ifdef KX_HAVE_MAKE_UV_ACTION
    Actions::KxMakeUVActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 1);
    parameter.askGroup = true;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
#else
    (void)named;
#endif
  });
}

void KxCommandHandlers::OnMouthCommand(double modelWidth, double modelHeight, int countAcross, int countDown) {
  KxGuard("OnMouthCommand", [&] {
    KxPluginContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->mouthAction;
    if (!action) return;
#ifdef KX_HAVE_MAKE_UP_ACTIONS
    Actions::KxMouthActionParameter parameter(context, ActiveDocument(*context), action->GetName(), 1);
    parameter.askGroup = true;
    parameter.dModelWidth = modelWidth;
    parameter.dModelHeight = modelHeight;
    parameter.nModelNumH = countAcross;
    parameter.nModelNumV = countDown;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
#else
    (void)modelWidth, (void)modelHeight, (void)countAcross, (void)countDown;
#endif
  });
}

void KxCommandHandlers::OnMakeUpCommand(double modelWidth, double modelHeight, int countAcross, int countDown,
                                        double bleedWidth) {
  KxGuard("OnMakeUpCommand", [&] {
    KxPluginContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->makeUpAction;
    if (!action) return;
#ifdef KX_HAVE_MAKE_UP_ACTIONS
    Actions::KxMakeUpActionParameter parameter(context, ActiveDocument(*context), action->GetName(), 1);
    parameter.askGroup = true;
    parameter.dModelWidth = modelWidth;
    parameter.dModelHeight = modelHeight;
    parameter.nModelNumH = countAcross;
    parameter.nModelNumV = countDown;
    parameter.dBleedWidth = bleedWidth;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
#else
    (void)modelWidth, (void)modelHeight, (void)countAcross, (void)countDown, (void)bleedWidth;
#endif
  });
}
