#pragma once
// The plug-in's workspace "Brisken-Tulvane" in the user's and the
// installation's workspace folders, and the clean-up of the plug-in's
// command bars from the user's other workspaces.
#include <QString>
#include <QStringList>

// CorelDRAW's interface files nest a dozen elements deep; TinyXML reads and
// writes them recursively, so a file thousands of levels deep would overflow
// the stack (and is rewritten with an indentation per level). Deeper files
// are not interface files and are left alone unread.
constexpr int kMaxInterfaceFileDepth = 256;

// Copies the four workspace files to the per-user folder, then to the
// program's; false when the per-user folder is missing or a copy fails.
// The superuser's run acts in the per-user folder with the rights of the one
// user who could change the way there (KxFolderOwnerRights); a copy refused
// there is added to `notes`, the file and the reason.
bool InstallWorkspace(const QString& root, int kind, QStringList* notes = nullptr);
// Removes the workspace and strips the plug-in's bars, in the per-user
// folder with those rights, each interface file judged along its own way.
// False when an interface file that held them could not be saved (it stays
// as it was).
// What the user should know (such a file, one that was passed over) is
// added to `notes`, one line each, the file and the reason.
bool RemoveWorkspace(const QString& root, int kind, QStringList* notes = nullptr);

struct KxStripOutcome {
  enum Kind {
    kUnchanged,  // no bar of the plug-in, or not loaded (malformed, unreadable, read-only)
    kRewritten,
    kPassedOver,  // not an interface file: not a regular file, or nested too deep
    kSaveFailed,  // the file stays as it was
  };
  Kind kind = kUnchanged;
  QString note;  // for kPassedOver and kSaveFailed: the file and the reason
};

// Strips the plug-in's command bars from one DRAWUIConfig.xml. The file is
// rewritten (a temporary file renamed over it) only when a bar was removed;
// one that does not parse, or that cannot be written, stays as it is.
KxStripOutcome StripPluginBars(const QString& configFile);
