#pragma once
// Whole-file reads and crash-safe rewrites of the bare protobuf messages kept
// in the configuration folder and beside documents.
#include <cstddef>
#include <string>

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google

enum class KxFileReadResult {
  Missing,     // no such file: the normal first-run case, an empty message
  OpenFailed,  // the file is there but cannot be read
  Damaged,     // the bytes are no valid message; the message holds what was reached
  Incomplete,  // valid bytes, but required fields are missing
  Parsed,      // valid and complete
};

// The largest file each kind of stored file may be. Only regular files are
// read, and one larger than its kind's limit is refused unread (as a file that
// cannot be opened), so a named pipe, a device or a runaway file can neither
// hold the session nor fill its memory.
// An order from the order software: its fields, crafts and template paths
// take kilobytes; no real order comes near 64 MB.
constexpr size_t kMaxContractFileBytes = size_t(64) << 20;
// The plug-in's own settings and lists (user.db, coreldraw.db, remarks.db,
// ProModelInfo.db): written only by the plug-in, kilobytes each.
constexpr size_t kMaxSettingsFileBytes = size_t(16) << 20;

// Parses the whole file into the message (partially, so what was reached is
// kept even when the bytes are damaged). A file that is no regular file, or
// larger than maxBytes, is OpenFailed; `reason`, when given, then receives
// why, for the user. `bytes`, when given, receives what was read of a file
// read in full.
KxFileReadResult ReadMessageFile(const std::string& path, google::protobuf::MessageLite* message, size_t maxBytes,
                                 std::string* reason = nullptr, std::string* bytes = nullptr);

// True when a writer may replace the file: it was missing or its bytes were a
// valid message that the writer has read in full.
inline bool MayRewrite(KxFileReadResult result) {
  return result == KxFileReadResult::Missing || result == KxFileReadResult::Incomplete ||
         result == KxFileReadResult::Parsed;
}

enum class KxFileWriteResult {
  Written,
  OpenFailed,       // the target may not be written, or no temporary file could be created beside it
  SerializeFailed,  // the message could not be serialized or written out
};

// Writes the message to a temporary file in the same folder and renames it
// over the target, so a failure never leaves a cut-off or empty file
// (ReplaceFileContents: links followed, read-only files left alone).
// `reason`, when given, receives the reason of a failure.
KxFileWriteResult WriteMessageFile(const std::string& path, const google::protobuf::MessageLite& message,
                                   std::string* reason = nullptr);

// True when something (file, folder or anything else) exists at the path.
bool PathExists(const std::string& path);

// True when the path leads (through links) to a regular file: no folder,
// named pipe or device.
bool IsRegularFile(const std::string& path);
