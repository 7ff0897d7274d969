/*
 * Implements the frame commands for one context. Settings and docker sends go to the shared global
 * functions, and check-update opens the UI's dialog only when a UI exists.
 */
#include "KxFrameCommands.h"

#include "KxChannel.h"
#include "KxPluginContext.h"

#include <IKxCorelDRAWUI.h>

void KxFrameCommands::OnSettingsCommand() { RunSettingsCommand(); }

void KxFrameCommands::OnCheckUpdateCommand() {
  if (context_.ui) context_.ui->ShowCheckUpdateDialog();
}

void KxFrameCommands::SendProductModels() { ::SendProductModels(); }
void KxFrameCommands::SendShowData() { ::SendShowData(); }
void KxFrameCommands::RelayToDocker(WPARAM wParam, LPARAM lParam) { ::RelayToDocker(wParam, lParam); }
