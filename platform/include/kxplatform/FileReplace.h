#pragma once
// Writing a file so that a failure leaves the old one whole: the new content
// goes to a temporary file beside it, every step checked (a full disk shows
// at write, flush or close, not only at open), and only a complete file is
// renamed over the old one. Libraries that buffer their writes (stdio,
// TinyXML's SaveFile) may not report a failed final flush, so their output
// is made in memory and written here.
#include <filesystem>
#include <functional>
#include <string_view>

#include "WinTypes.h"

namespace kx {

// Creates `path` (which must not exist yet) holding exactly `bytes`, written,
// flushed to the disk and closed. 0, or the errno of the step that failed;
// a partly written file is removed.
KX_PLATFORM_API int WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// Replaces `destination` through a temporary file beside it: `write` creates
// the temporary file (0 or an errno), which is then flushed to the disk and
// renamed over `destination`. When any step fails, `destination` stays as it
// was, the temporary file is gone, and the errno is returned; 0 on success.
KX_PLATFORM_API int ReplaceFileThroughTemporary(const std::filesystem::path& destination,
                                                const std::function<int(const std::filesystem::path&)>& write);

// Replaces `destination` with `bytes` as above; an existing file keeps its
// permissions.
KX_PLATFORM_API int ReplaceFileContents(const std::filesystem::path& destination, std::string_view bytes);

}  // namespace kx
