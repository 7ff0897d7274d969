#pragma once
// The installer's two file operations; paths in the installer's form
// (KxInstallerPaths).
#include <QString>

// Copies one file over whatever is at the destination, creating the
// destination's folder with its parents. The copy goes to a temporary file
// beside the destination first and is then renamed over it, so a failed copy
// (a missing source, a full disk) or an irreplaceable destination (a folder
// in its place) keeps the old file.
bool CopyFileReplacing(const QString& source, const QString& destination);

// True when the folder does not exist or has been removed with everything in it.
bool RemoveDirIfPresent(const QString& folder);

// True when no file is there or it has been deleted.
bool RemoveFileIfPresent(const QString& file);
