// Auto bleed (from the docker and from the dialog) and the bleed line.
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"
#include "KxFinalSize.h"

#include <IKxCorelDRAWUI.h>
#include <KxChannelCommand.h>
#include <KxGuideLineAction.h>
#include <KxGuideLineActionParameter.h>
#include <KxCommandContext.h>
#include <KxPanelLimits.h>

#include <bleed/KxAutoBleedAction.h>
#include <bleed/KxAutoBleedActionParameter.h>

using namespace KxCommands;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

namespace {

// The bleed type the dialog path passes; the docker path passes its own bleedType through.
constexpr int kImageStrips = 1;

// Shared by the docker and dialog paths: runs the auto-bleed action once with the given values and
// shows its result. A missing action does nothing, so a caller that has not checked the action is
// covered.
void RunAutoBleed(KxCommandContext& context, bool named, double bleedWidth, double edgeFault, double finalWidth,
                  double finalHeight, int bleedType) {
  auto* action = context.autoBleedAction;
  if (!action) return;
  Actions::KxAutoBleedActionParameter parameter(&context, ActiveDocument(context), RunName(action, named), 1);
  parameter.askGroup = true;
  parameter.nBleedType = bleedType;
  parameter.dBleedWidth = bleedWidth;
  parameter.dFinalWidth = finalWidth;
  parameter.dFinalHeight = finalHeight;
  parameter.dEdgeFault = edgeFault;
  action->Execute(parameter, 0);
  ShowResultBox(context, parameter);
}

}  // namespace

void KxCommandHandlers::OnAutoBleedCommand(bool named, double bleedWidth, double edgeFault, double finalWidth,
                                           double finalHeight, int bleedType) {
  KxGuard("OnAutoBleedCommand", [&] {
    // The bleed type does not tell whether values came.
    if (AllUnset({bleedWidth, edgeFault, finalWidth, finalHeight})) {
      // Four values of -1 mean the request came without values, so the docker is asked for them
      // instead; its answer arrives as a new frame while this call waits.
      RequestDockerValues(Services(), KxChannelCommand::AutoBleed, 0, 0);
      return;
    }
    // Gates are checked only once values are present, so a bare request never opens the update or
    // login dialog.
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    RunAutoBleed(*context, named, bleedWidth, edgeFault, finalWidth, finalHeight, bleedType);
  });
}

void KxCommandHandlers::OnAutoBleedDialogCommand() {
  KxGuard("OnAutoBleedDialogCommand", [&] {
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context) || !context->autoBleedAction) return;
    double bleedWidth = 0;
    double edgeFault = 0;
    double finalWidth = 0;
    double finalHeight = 0;
    // Holding Ctrl reuses the dialog's stored values without showing it, provided they meet the
    // panel minimums and both final sizes are positive. Without Ctrl, all four stay 0 and the
    // dialog opens.
    if (IsCtrlHeld()) context->ui->GetBleedOptions(bleedWidth, edgeFault, finalWidth, finalHeight);
    const bool usable = bleedWidth >= KxPanelLimits::kBleedWidthMinimum &&
                        edgeFault >= KxPanelLimits::kEdgeFaultMinimum && finalWidth > 0 && finalHeight > 0;
    if (!usable) {
      if (finalWidth <= 0 || finalHeight <= 0) {
        // The dialog opens with the page's finished size.
        ComputeFinalSize(*context, finalWidth, finalHeight);
        context->ui->SetFinalSize(finalWidth, finalHeight);
      }
      // Any result but 1, such as a cancel, ends the command without running the action.
      if (context->ui->ShowBleedDialog(false, context->mainWindow) != 1) return;
      context->ui->GetBleedOptions(bleedWidth, edgeFault, finalWidth, finalHeight);
    }
    // The dialog path always runs as a named run and with kImageStrips.
    RunAutoBleed(*context, true, bleedWidth, edgeFault, finalWidth, finalHeight, kImageStrips);
  });
}

void KxCommandHandlers::OnBleedLineCommand(bool named, double bleedWidth, double edgeFault, double finalWidth,
                                           double finalHeight) {
  KxGuard("OnBleedLineCommand", [&] {
    if (AllUnset({bleedWidth, edgeFault, finalWidth, finalHeight})) {
      RequestDockerValues(Services(), KxChannelCommand::BleedLine, 0, 0);
      return;
    }
    KxCommandContext* context = ReadyContext();
    if (!context || !PassGates(*context)) return;
    auto* action = context->guideLineAction;
    if (!action) return;
    // Unlike auto bleed, only the bleed width reaches the guide-line action; edge fault and the
    // final sizes only decide whether the docker is asked.
    Actions::KxGuideLineActionParameter parameter(context, ActiveDocument(*context), RunName(action, named), 0);
    parameter.askGroup = true;
    parameter.bleedWidth = bleedWidth;
    parameter.mode = Actions::KxGuideLineActionParameter::kAutomatic;
    action->Execute(parameter, 0);
    ShowResultBox(*context, parameter);
  });
}
