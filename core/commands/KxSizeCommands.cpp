// Standard size (from the docker and from the dialog) and standard border.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <IKxCorelDRAWUI.h>
#include <KxChannelCommand.h>
#include <KxCommandContext.h>
#include <KxStandardBorderAction.h>
#include <KxStandardBorderActionParameter.h>
#include <KxStandardSizeAction.h>
#include <KxStandardSizeActionParameter.h>

using namespace KxCommands;
using ZaRovavoz::KxCorelDRAW::Actions::KxStandardBorderActionParameter;
using ZaRovavoz::KxCorelDRAW::Actions::KxStandardSizeActionParameter;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

namespace {

// The run after the gates. The docker's command reports a successful size
// back to the docker as its finished size.
void RunStandardSize(KxCommandContext& context, bool named, double width, double height, bool reportSize) {
  // A missing action returns with no result box.
  auto* action = context.standardSizeAction;
  if (!action) return;
  KxStandardSizeActionParameter parameter(&context, ActiveDocument(context), RunName(action, named), 1);
  parameter.askGroup = true;
  parameter.width = width;
  parameter.height = height;
  action->Execute(parameter, 0);
  // The size reported back is the one asked for, not a measured one. It is sent before the result
  // box.
  if (reportSize && parameter.MessageKind() == Actions::kxKindSuccess)
    SendFinalSize(*context.frameServices, width, height);
  ShowResultBox(context, parameter);
}

}  // namespace

// With both values unset, it asks for the docker's StandardSize values and stops. Otherwise it
// runs with reportSize true.
void KxCommandHandlers::OnStandardSizeCommand(bool named, double width, double height) {
  KxGuard("OnStandardSizeCommand", [&] {
    if (AllUnset({width, height})) {
      RequestDockerValues(Services(), KxChannelCommand::StandardSize, 0, 0);
      return;
    }
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    RunStandardSize(*context, named, width, height, true);
  });
}

// With Ctrl held, the stored size is used without a dialog. For example, a stored 210 by 297 runs
// at once, while a stored height of 0, or Ctrl up, opens the dialog.
void KxCommandHandlers::OnStandardSizeDialogCommand() {
  KxGuard("OnStandardSizeDialogCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    double width = 0;
    double height = 0;
    if (IsCtrlHeld()) context->ui->GetStandardSize(width, height);
    if (width <= 0 || height <= 0) {
      // Only a dialog return of 1 goes on. The values read after the dialog are not checked again.
      if (context->ui->ShowStandardSizeDialog(context->mainWindow) != 1) return;
      context->ui->GetStandardSize(width, height);
    }
    // `named` is forced true, and the dialog's size is not sent back to the docker.
    RunStandardSize(*context, true, width, height, false);
  });
}

void KxCommandHandlers::OnStandardBorderCommand(bool named, double width, double height) {
  KxGuard("OnStandardBorderCommand", [&] {
    // With both values unset, it asks for the docker's StandardBorder values and stops.
    if (AllUnset({width, height})) {
      RequestDockerValues(Services(), KxChannelCommand::StandardBorder, 0, 0);
      return;
    }
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->standardBorderAction;
    if (!action) return;
    // The reference size is the check's to set.
    KxStandardBorderActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 1);
    // Only the two standard fields are set before Execute.
    parameter.standardWidth = width;
    parameter.standardHeight = height;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}
