#include "KxChannel.h"
#include "KxErrorBoundary.h"
#include "KxHostUI.h"
#include "KxPluginContext.h"

#include <IKxCorelDRAWUI.h>

void RunSettingsCommand() {
  KxPluginContext* context = KxContext();
  if (!context || !context->ui) return;
  context->LogDebug("启动设置对话框");
  if (context->ui->ShowOptionsDialog(nullptr) != 1) return;
  RemoveQuickSizeCommands();
  // A missing bar or too few buttons stops the relabelling there.
  KxGuard("AddQuickSizeCommands", [] { AddQuickSizeCommands(); });
}
