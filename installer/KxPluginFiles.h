#pragma once
// The plug-in's files in a CorelDRAW installation: the gateway module, the
// macro file and the add-on page, for each install kind. `root` is the
// installation's root folder (above the folder holding CorelDRW.exe); every
// step reports success only.
#include <QString>

bool InstallPluginModule(const QString& root, int kind);
bool InstallMacroFile(const QString& root, int kind);
bool InstallAddon(const QString& root, int kind);

bool RemovePluginModule(const QString& root, int kind);
bool RemoveMacroFile(const QString& root);
bool RemoveAddon(const QString& root, int kind);

bool HasPluginModule(const QString& root, int kind);
bool HasMacroFile(const QString& root);
bool HasAddonFiles(const QString& root, int kind);
// The installed test: module, macro and add-on files, in that order.
bool IsPluginInstalled(const QString& root, int kind);
