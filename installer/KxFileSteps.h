#pragma once
// The installer's two file operations; paths in the installer's form
// (KxInstallerPaths).
#include <QString>

#include <string>

class KxPackageFile;

// Copies one file over the file at the destination, creating the
// destination's folder with its parents. A link there is replaced by the
// copy (its target is never opened); a read-only file, another user's, or
// anything that is no file is left alone and the copy fails. The copy goes in
// pieces to a temporary file beside the destination and is then renamed over
// it, so a failed copy (a missing source, a full disk) keeps the old file.
bool CopyFileReplacing(const QString& source, const QString& destination);
// The same from a package file opened beforehand. Empty on success, else the
// reason.
std::string CopyFileReplacing(const KxPackageFile& source, const QString& destination);

// True when the folder does not exist or has been removed with everything in it.
bool RemoveDirIfPresent(const QString& folder);

// True when no file is there or it has been deleted.
bool RemoveFileIfPresent(const QString& file);
