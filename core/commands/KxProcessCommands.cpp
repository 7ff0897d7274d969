// Preprocess and smart process.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxCommandContext.h>
#include <KxPreprocessAction.h>
#include <KxSmartProcessAction.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter;

void KxCommandHandlers::OnPreprocessCommand(const kxhost::Document& document, bool named, int skipLogin) {
  const auto run = [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassUpdateGate(*context)) return;
    if (!skipLogin && !PassLoginGate(*context)) return;
    auto* action = context->preprocessAction;
    if (!action) return;
    KxActionParameter parameter(context, document, RunName(action, named), 0);
    action->Execute(parameter, 0);
    // A warning of the preprocess is never shown: it runs before most commands.
    ShowResultBox(*context, parameter, false);
  };
  // Unnamed, it is the preprocess step of another command's run, which
  // answers for an error that leaves this one.
  if (named) {
    KxGuard("OnPreprocessCommand", run);
  } else {
    run();
  }
}

void KxCommandHandlers::OnSmartProcessCommand(bool named) {
  KxGuard("OnSmartProcessCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->smartProcessAction;
    if (!action) return;
    KxActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 1);
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}
