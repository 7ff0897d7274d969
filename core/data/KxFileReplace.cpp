#include "KxFileReplace.h"

#include <cstring>
#include <filesystem>

#include "kxplatform/FileReplace.h"
#include "kxplatform/HeldFiles.h"
#include "kxplatform/Paths.h"

KxReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes, std::string* reason) {
  auto failed = [reason](KxReplaceResult result, int error) {
    if (reason) *reason = std::strerror(error);
    return result;
  };
  std::filesystem::path target;
  if (const int error = kx::FollowLinks(path, &target)) return failed(KxReplaceResult::NotWritable, error);
  const std::string refusal = kx::WhyNotReplaceable(target);
  if (!refusal.empty()) {
    if (reason) *reason = refusal;
    return KxReplaceResult::NotWritable;
  }

  bool created = false;
  const int error = kx::ReplaceFileContents(target, bytes, nullptr, &created);
  if (error) return failed(created ? KxReplaceResult::WriteFailed : KxReplaceResult::NotCreated, error);
  return KxReplaceResult::Replaced;
}

std::string WhyNotReplaceable(const std::wstring& systemPath) {
  std::filesystem::path target;
  if (const int error = kx::FollowLinks(kx::NativePath(std::wstring_view(systemPath)), &target))
    return std::strerror(error);
  const std::string refusal = kx::WhyNotReplaceable(target);
  if (!refusal.empty()) return refusal;
  if (kx::IsFileHeldOpen(systemPath)) return "another program holds it open";
  return std::string();
}
