/*
 * Turns the platform layer's replace calls into a KxReplaceResult and a readable reason.
 * ReplaceFileContents follows links and replaces their target. ReplaceFileContentsAtPath refuses a
 * link and writes with another file's mode. WhyNotReplaceable adds a check for a file held open.
 * Platform errors arrive as error numbers and become text through strerror. Whether a temporary
 * file was created decides between NotCreated and WriteFailed.
 */
#include "KxFileReplace.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kxplatform/FileReplace.h"
#include "kxplatform/HeldFiles.h"
#include "kxplatform/Paths.h"

namespace {

// It fills `reason`, when given, and returns the result unchanged, so callers can fail in one
// line.
KxReplaceResult Failed(KxReplaceResult result, int error, std::string* reason) {
  if (reason) *reason = std::strerror(error);
  return result;
}

KxReplaceResult ReplaceTarget(const std::filesystem::path& target, const std::string& bytes, std::string* reason) {
  const std::string refusal = kx::WhyNotReplaceable(target);
  if (!refusal.empty()) {
    if (reason) *reason = refusal;
    return KxReplaceResult::NotWritable;
  }

  bool created = false;
  const int error = kx::ReplaceFileContents(target, bytes, nullptr, &created);
  // For example, an error with `created` false gives NotCreated; with `created` true it gives
  // WriteFailed.
  if (error) return Failed(created ? KxReplaceResult::WriteFailed : KxReplaceResult::NotCreated, error, reason);
  return KxReplaceResult::Replaced;
}

}  // namespace

KxReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes, std::string* reason) {
  std::filesystem::path target;
  // A link that cannot be followed counts as NotWritable.
  if (const int error = kx::FollowLinks(path, &target)) return Failed(KxReplaceResult::NotWritable, error, reason);
  return ReplaceTarget(target, bytes, reason);
}

KxReplaceResult ReplaceFileContentsAtPath(const std::string& path, const std::string& bytes, const std::string& modeOf,
                                          std::string* reason) {
  // A link there is someone else's: left alone, whatever it leads to.
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (reason) *reason = "它是符号链接";
    return KxReplaceResult::NotWritable;
  }
  const std::string refusal = kx::WhyNotReplaceable(path);
  if (!refusal.empty()) {
    if (reason) *reason = refusal;
    return KxReplaceResult::NotWritable;
  }
  struct stat model;
  // When `modeOf` cannot be read, nothing is written; stat's errno becomes the reason for
  // NotCreated.
  if (::stat(modeOf.c_str(), &model) != 0) return Failed(KxReplaceResult::NotCreated, errno, reason);
  bool created = false;
  const int error = kx::ReplaceOwnFile(path, bytes, model.st_mode, &created);
  if (error) return Failed(created ? KxReplaceResult::WriteFailed : KxReplaceResult::NotCreated, error, reason);
  return KxReplaceResult::Replaced;
}

std::string WhyNotReplaceable(const std::wstring& systemPath) {
  std::filesystem::path target;
  if (const int error = kx::FollowLinks(kx::NativePath(std::wstring_view(systemPath)), &target))
    return std::strerror(error);
  const std::string refusal = kx::WhyNotReplaceable(target);
  if (!refusal.empty()) return refusal;
  // The held-open test comes only after the link and permission refusals. An empty result means
  // the file may be replaced.
  if (kx::IsFileHeldOpen(systemPath)) return "another program holds it open";
  return std::string();
}
