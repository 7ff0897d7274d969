#pragma once
// Putting a file of the system's own in place (the installer's copies): the
// name itself is replaced, never what a link there points to.
#include <filesystem>
#include <string>

#include "WinTypes.h"

namespace kx {

// Copies `source` to `destination` through a temporary file beside it that is
// renamed over the name: a link at `destination` is replaced as a name and
// its target is never opened. A file Windows would not let us delete (without
// its owner's write permission, another user's) or anything that is no file
// (a folder, a pipe, a device) stays as it is; an existing file keeps its
// permissions. The copy is read and written in pieces, so memory stays small
// whatever the file's size; a failure leaves `destination` as it was. Empty
// on success, else the reason.
KX_PLATFORM_API std::string ReplaceNameWithCopyOf(const std::filesystem::path& destination,
                                                  const std::filesystem::path& source);

// The same for the name `name` in the open folder `folder`: the temporary
// file, the judgement and the rename are all made in that folder, never
// through a path, so a folder swapped for a link meanwhile leads nowhere.
KX_PLATFORM_API std::string ReplaceNameWithCopyOf(int folder, const std::string& name,
                                                  const std::filesystem::path& source);

// The same from `source`, a file opened for reading, copied from where it
// stands to its end: a file read with the installer's own rights may be
// written with a user's.
KX_PLATFORM_API std::string ReplaceNameWithCopyOf(int folder, const std::string& name, int source);

}  // namespace kx
