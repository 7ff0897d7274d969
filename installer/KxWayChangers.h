#pragma once
// Who, besides the superuser, could change the way to a path: put a link or
// another folder at one of its names, or change a link or folder there.
#include "KxFolderChangers.h"

#include <filesystem>

// Adds who could change the way to `path`, walked from the file system's root
// one name at a time: each folder passed through (AddFolderChangers), and each
// link by its owner. A link is followed on from where it stands, one at the
// last name only when `followLast` (the installer's own names replace a link,
// never follow it). The walk ends at a name that is not there: the installer
// makes that itself. A way that cannot be walked counts as anyone's.
void AddWayChangers(const std::filesystem::path& path, bool followLast, KxChangers* changers);
