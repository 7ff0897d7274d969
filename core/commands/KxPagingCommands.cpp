// Auto paging (the docker's values), smart paging and reverse paging.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxAutoPagingAction.h>
#include <KxChannelCommand.h>
#include <KxPagingActionParameter.h>
#include <KxCommandContext.h>
#include <KxReversePagingAction.h>
#include <KxReversePagingActionParameter.h>
#include <KxSmartPagingAction.h>

#include <memory>

using namespace KxCommands;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

namespace {

// A missing action returns false with no result box. Otherwise the box is shown and the
// parameter's Succeeded is returned. The parameter lives on the heap and is freed when the
// function returns.
bool RunSmartPaging(KxCommandContext& context, bool named) {
  auto* action = context.smartPagingAction;
  if (!action) return false;
  auto parameter =
      std::make_unique<Actions::KxPagingActionParameter>(&context, ActiveDocument(context), RunName(action, named), 0);
  parameter->askGroup = true;
  action->Execute(*parameter, 0);
  ShowResultBox(context, *parameter);
  return parameter->Succeeded();
}

// This is the same as RunSmartPaging, but without setting askGroup.
bool RunReversePaging(KxCommandContext& context, bool named) {
  auto* action = context.reversePagingAction;
  if (!action) return false;
  auto parameter = std::make_unique<Actions::KxReversePagingActionParameter>(&context, ActiveDocument(context),
                                                                             RunName(action, named), 0);
  action->Execute(*parameter, 0);
  ShowResultBox(context, *parameter);
  return parameter->Succeeded();
}

}  // namespace

// It always returns 0. It only asks for the docker's Paging values and runs no action itself.
int KxCommandHandlers::RequestDockerAutoPage() {
  KxGuard("RequestDockerAutoPage", [&] { RequestDockerValues(Services(), KxChannelCommand::Paging, 1, 0); });
  return 0;
}

// `succeeded` stays false when the context, the gates or a missing action end the lambda early. It
// is set only after a run has shown its box.
bool KxCommandHandlers::OnAutoPagingCommand(double bleedWidth) {
  bool succeeded = false;
  KxGuard("OnAutoPagingCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->autoPagingAction;
    if (!action) return;
    Actions::KxPagingActionParameter parameter(context, ActiveDocument(*context), action->GetName(), 1);
    parameter.askGroup = true;
    parameter.dBleedWidth = bleedWidth;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
    succeeded = parameter.Succeeded();
  });
  return succeeded;
}

bool KxCommandHandlers::OnPagingCommand(bool named, bool smart) {
  bool succeeded = false;
  KxGuard("OnPagingCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    // Ctrl turns smart paging into reverse paging; the action that runs is
    // the one that must exist.
    succeeded = smart && !IsCtrlHeld() ? RunSmartPaging(*context, named) : RunReversePaging(*context, named);
  });
  return succeeded;
}
