#pragma once
// Replacing a file's whole contents the way every writer of the plug-in must:
// through a temporary file beside it, renamed over it only once written in
// full, so a failure (a full disk included) leaves the old file whole.
#include <string>

enum class KxReplaceResult {
  Replaced,
  NotWritable,  // the file is there but the user may not write it (or it is no file)
  NotCreated,   // no temporary file could be made beside it
  WriteFailed,  // writing, flushing or renaming failed; the old file is as it was
};

// A symbolic link is followed (its target is replaced, the link stays) and an
// existing file keeps its permissions. A file without its owner's write
// permission (read-only, as Windows would refuse it, whoever asks), another
// user's file this user may not write, or anything at the path that is no
// regular file is left alone. `reason`, when given, receives the system's
// reason for a failure.
KxReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes, std::string* reason = nullptr);

// The same for a file of the plug-in's own making beside another (a copy set
// aside): what stands at the path is the file itself, so a symbolic link
// there is refused, never followed, as is a read-only file. The copy gets
// the mode of the file at `modeOf` (a private file's copy stays private).
KxReplaceResult ReplaceFileContentsAtPath(const std::string& path, const std::string& bytes, const std::string& modeOf,
                                          std::string* reason = nullptr);

// Why the file a system path names (its links followed) may not be replaced
// by any writer, the plug-in's or the host's: the reasons above, a link that
// cannot be followed, or a file another program holds open. Empty when it may.
std::string WhyNotReplaceable(const std::wstring& systemPath);
