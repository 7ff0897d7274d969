// Auto group and same group.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"
#include "KxFinalSize.h"

#include <IKxCorelDRAWUI.h>
#include <KxAutoGroupAction.h>
#include <KxChannelCommand.h>
#include <KxCommandContext.h>
#include <KxSameGroupAction.h>
#include <KxSameGroupActionParameter.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter;
using ZaRovavoz::KxCorelDRAW::Actions::KxSameGroupActionParameter;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

// The run goes in a fixed order: ready context, gates, action, Execute, then any finished size,
// and the result box last. `named` only changes the run name, through RunName.
void KxCommandHandlers::OnAutoGroupCommand(bool named) {
  KxGuard("OnAutoGroupCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->autoGroupAction;
    if (!action) return;
    KxActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 1);
    action->Execute(parameter, 0);
    // The finished size is worked out and sent only for a success kind. A warning or failure skips
    // it but still gets its result box.
    if (parameter.MessageKind() == Actions::kxKindSuccess) {
      // The grouped pieces give the docker its finished size.
      double width = 0;
      double height = 0;
      ComputeFinalSize(*context, width, height);
      // Only a pair with both values positive reaches the UI. SendFinalSize still gets whatever
      // ComputeFinalSize left, so with no document it sends 0 and 0.
      if (width > 0 && height > 0) context->ui->SetFinalSize(width, height);
      SendFinalSize(Services(), width, height);
    }
    ShowResultBox(*context, parameter);
  });
}

void KxCommandHandlers::OnSameGroupCommand(bool named, double width, double height) {
  KxGuard("OnSameGroupCommand", [&] {
    // With both values unset, the handler asks for the docker's Group values through
    // RequestDockerValues and runs nothing now.
    if (AllUnset({width, height})) {
      RequestDockerValues(Services(), KxChannelCommand::Group, 0, 1);
      return;
    }
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->sameGroupAction;
    if (!action) return;
    KxSameGroupActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 1);
    // Width and height go to the action as given; nothing here checks their range.
    parameter.width = width;
    parameter.height = height;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}
