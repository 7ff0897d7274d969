#pragma once
// The core's workspace, command bars and quick-size plug-in commands.
#include <windows.h>

int RunQuickSizeCommand(const wchar_t* commandId);
int UpdateQuickSizeCommand(const wchar_t* commandId, VARIANT_BOOL* enabled);
void RemoveQuickSizeCommands();
void AddQuickSizeCommands();
// Shut-down: every "Size%d" command the core may have registered, at least six.
void RemoveAllQuickSizeCommands();
