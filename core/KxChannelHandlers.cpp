/*
 * Gives IKxChannelCommands, under its KxChannelHandlers name, a body for every command. The
 * settings, update check and three sending calls pass on to the channel's free functions. Each
 * document command does nothing and returns 0 or false. KxDefaultHandlers hands out the command
 * layer's object as the handlers.
 */
#include "KxChannelHandlers.h"

#include "KxChannel.h"
#include "KxPluginContext.h"
#include "commands/KxCommandHandlers.h"

#include <IKxCorelDRAWUI.h>

void KxChannelHandlers::OnSettingsCommand() { RunSettingsCommand(); }
void KxChannelHandlers::OnCheckUpdateCommand() {
  // The update dialog opens only when a context and its ui both exist; otherwise the call does
  // nothing.
  if (KxPluginContext* context = KxContext(); context && context->ui) context->ui->ShowCheckUpdateDialog();
}
// The :: prefix reaches the free function, which the member's own name would otherwise hide;
// without it the call would recurse.
void KxChannelHandlers::SendProductModels() { ::SendProductModels(); }
void KxChannelHandlers::SendShowData() { ::SendShowData(); }
void KxChannelHandlers::RelayToDocker(WPARAM wParam, LPARAM lParam) { ::RelayToDocker(wParam, lParam); }

// What the command layer does not handle does nothing.
void KxChannelHandlers::OnPreprocessCommand(const kxhost::Document&, bool, int) {}
void KxChannelHandlers::OnSmartProcessCommand(bool) {}
void KxChannelHandlers::OnAutoGroupCommand(bool) {}
void KxChannelHandlers::OnSameGroupCommand(bool, double, double) {}
void KxChannelHandlers::OnAutoBleedDialogCommand() {}
void KxChannelHandlers::OnAutoBleedCommand(bool, double, double, double, double, int) {}
void KxChannelHandlers::OnBleedLineCommand(bool, double, double, double, double) {}
void KxChannelHandlers::OnStandardSizeDialogCommand() {}
void KxChannelHandlers::OnStandardSizeCommand(bool, double, double) {}
void KxChannelHandlers::OnStandardBorderCommand(bool, double, double) {}
void KxChannelHandlers::OnDuplicateHoriCommand(bool) {}
void KxChannelHandlers::OnDuplicateVertCommand(bool) {}
void KxChannelHandlers::OnAlignmentHoriCommand(bool) {}
void KxChannelHandlers::OnAlignmentVertCommand(bool) {}
void KxChannelHandlers::OnRotateAngleCommand(bool) {}
// 0 here means no auto-paging request was made.
int KxChannelHandlers::RequestDockerAutoPage() { return 0; }
// false reports that no paging ran.
bool KxChannelHandlers::OnAutoPagingCommand(double) { return false; }
bool KxChannelHandlers::OnPagingCommand(bool, bool) { return false; }
void KxChannelHandlers::OnMakeUVCommand(bool) {}
void KxChannelHandlers::OnMouthCommand(double, double, int, int) {}
void KxChannelHandlers::OnMakeUpCommand(double, double, int, int, double) {}
void KxChannelHandlers::TogglePreflightWindow() {}
void KxChannelHandlers::RunPreflightCheck(const wchar_t*) {}
// The preflight calls return 0 and leave the objects they are given untouched.
int KxChannelHandlers::LocatePreflightObject(KxTrapObject*) { return 0; }
int KxChannelHandlers::FixPreflightObject(KxTrapItem*, KxTrapObject*) { return 0; }
int KxChannelHandlers::PreflightFix(KxPreflightReport*, int) { return 0; }
void KxChannelHandlers::OnAutoPreflightCommand() {}
void KxChannelHandlers::OnSaveCommand() {}
void KxChannelHandlers::OnPublishPdfCommand() {}
// No menu is shown; the window argument is ignored.
int KxChannelHandlers::ShowOrderSheetMenu(HWND) { return 0; }
void KxChannelHandlers::GenerateOrderSheet() {}
void KxChannelHandlers::SaveOrderSheet() {}
void KxChannelHandlers::DeleteOrderSheetPages() {}

// The command layer's object is returned as the handlers by reference.
KxChannelHandlers& KxDefaultHandlers() { return KxCommandLayer(); }
