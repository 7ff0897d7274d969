#pragma once
// The plug-in's workspace "Brisken-Tulvane" in the user's and the
// installation's workspace folders, and the clean-up of the plug-in's
// command bars from the user's other workspaces.
#include <QString>

// Copies the four workspace files to the per-user folder, then to the
// program's; false when the per-user folder is missing or a copy fails.
bool InstallWorkspace(const QString& root, int kind);
// Removes the workspace and strips the plug-in's bars; always true.
bool RemoveWorkspace(const QString& root, int kind);

// Strips the plug-in's command bars from one DRAWUIConfig.xml. The file is
// rewritten (a temporary file renamed over it) only when a bar was removed;
// one that does not parse, or that cannot be written, stays as it is.
// Returns whether the file was rewritten.
bool StripPluginBars(const QString& configFile);
