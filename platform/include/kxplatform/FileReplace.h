#pragma once
// Writing a file so that a failure leaves the old one whole: the new content
// goes to a temporary file beside it, every step checked (a full disk shows
// at write, flush or close, not only at open), and only a complete file is
// renamed over the old one. Libraries that buffer their writes (stdio,
// TinyXML's SaveFile) may not report a failed final flush, so their output
// is made in memory and written here.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "WinTypes.h"

namespace kx {

// Creates `path` (which must not exist yet) holding exactly `bytes`, written,
// flushed to the disk and closed. 0, or the errno of the step that failed;
// a partly written file is removed. `created`, when given, tells whether the
// file could be made at all (a failure after that is a failed write).
KX_PLATFORM_API int WriteNewFile(const std::filesystem::path& path, std::string_view bytes, bool* created = nullptr);

// The file `path` names once its symbolic links are followed (`path` itself
// when it is no link): a save replaces that file and keeps the link. 0, or
// the errno of a link that cannot be read or that goes round in circles, or
// EACCES for a link the kernel would not follow either: one in a sticky,
// world-writable folder whose owner is neither the folder's nor this
// process's (effective) user.
KX_PLATFORM_API int FollowLinks(const std::filesystem::path& path, std::filesystem::path* target);

// Why the file at `target` may not be replaced, as Windows decides it: a file
// without its owner's write permission (the read-only attribute, which binds
// an administrator too), one this user may not write (another's), or anything
// that is no regular file (a folder, a device or a pipe is no document).
// Empty when it may be replaced; a missing file is its folder's to allow.
KX_PLATFORM_API std::string WhyNotReplaceable(const std::filesystem::path& target);

// Replaces `destination` through a temporary file beside it: `write` creates
// the temporary file (0 or an errno), which is then flushed to the disk and
// renamed over `destination`. `write` must make it exclusively (O_EXCL, as
// WriteNewFile does; EEXIST when the name is taken), so that nothing but its
// own file is ever written, renamed or removed; the name is bounded whatever
// `destination`'s is. When any step fails, `destination` stays as it was, the
// temporary file is gone, and the errno is returned; 0 on success.
KX_PLATFORM_API int ReplaceFileThroughTemporary(const std::filesystem::path& destination,
                                                const std::function<int(const std::filesystem::path&)>& write);

// Replaces `destination` with `bytes` as above. An existing file keeps its
// owner, group, mode, access ACL and extended attributes: the temporary file
// is made private (0600) and given them before it takes the name. Where this
// writer may not give the old owner or group (EPERM: another user's file it
// may write), a file with one name is written over in place instead, its old
// bytes kept aside beside it and put back if the write fails; a file with
// several names is still replaced (the other names keep the old content).
// A new file gets the usual mode from the umask. `check`, when given, reads
// the written temporary file before it replaces anything (0, or an errno
// that stops the replacement); `created` as for WriteNewFile.
KX_PLATFORM_API int ReplaceFileContents(const std::filesystem::path& destination, std::string_view bytes,
                                        const std::function<int(const std::filesystem::path&)>& check = nullptr,
                                        bool* created = nullptr);

// A file of our own making (a copy set aside) replacing whatever holds the
// name, never following a link there: written private, given `mode`, then
// renamed over the name. 0 or the errno, as above.
KX_PLATFORM_API int ReplaceOwnFile(const std::filesystem::path& destination, std::string_view bytes, mode_t mode,
                                   bool* created = nullptr);

// The whole rule for a file written in one piece: `path`'s links followed
// (their target replaced, the links kept), a file WhyNotReplaceable refuses
// left alone, then ReplaceFileContents. Empty on success, else the reason.
KX_PLATFORM_API std::string ReplaceFileFollowingLinks(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kx
