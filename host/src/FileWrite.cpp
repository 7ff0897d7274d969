// Writing a file the way a save must: beside the old one, read back when
// asked, then renamed over it; links followed, permissions kept, and the
// cause of a failure (a full disk above all) reported as such.
#include "DocumentFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "kxhost/Iids.h"
#include "kxplatform/FileReplace.h"
#include "standin/Host.h"

namespace kxhost::detail {
namespace {

constexpr HRESULT kDiskFull = static_cast<HRESULT>(0x80070070L);      // HRESULT_FROM_WIN32(ERROR_DISK_FULL)
constexpr HRESULT kFileTooLarge = static_cast<HRESULT>(0x800700DFL);  // HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE)

// The file a path names once its symbolic links are followed; saving
// replaces that file and keeps the link.
std::string linkTarget(const std::string& path, const GUID& iid) {
  std::filesystem::path target;
  if (const int error = kx::FollowLinks(path, &target)) throw fileError(error, path, iid);
  return target.string();
}

// A file that is there must be one the user may write, as on Windows, where
// a read-only file is not replaced.
void requireReplaceable(const std::string& target, const std::string& path, const GUID& iid) {
  const std::string why = kx::WhyNotReplaceable(target);
  if (!why.empty())
    throw kx::HostError(E_ACCESSDENIED, iid, fromUtf8(path) + L": the file cannot be written: " + fromUtf8(why));
}

}  // namespace

kx::HostError fileError(int error, const std::string& path, const GUID& iid) {
  // A full disk (or a size limit) is its own error; every other cause stays
  // "access denied", as callers know it, with the system's reason in the
  // description.
  HRESULT hr = E_ACCESSDENIED;
  if (error == ENOSPC || error == EDQUOT) hr = kDiskFull;
  if (error == EFBIG) hr = kFileTooLarge;
  return kx::HostError(hr, iid, fromUtf8(path) + L": the file cannot be written: " + fromUtf8(std::strerror(error)));
}

void requireWritableTarget(const std::string& path, const GUID& iid) {
  const std::string target = linkTarget(path, iid);
  requireReplaceable(target, path, iid);
  std::string folder = std::filesystem::path(target).parent_path().string();
  if (folder.empty()) folder = ".";
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0) throw fileError(errno, path, iid);
  if (!S_ISDIR(info.st_mode)) throw fileError(ENOTDIR, path, iid);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) throw fileError(errno, path, iid);
}

void writeFileAtomically(const std::string& path, std::string_view data, const GUID& iid,
                         const std::function<void(const std::string&)>& verify) {
  const std::string target = linkTarget(path, iid);
  requireReplaceable(target, path, iid);

  // The written file is read back before it replaces anything; what the
  // check throws is the caller's to see.
  std::exception_ptr verifyFailure;
  const int error = kx::ReplaceFileContents(target, data, [&](const std::filesystem::path& temporary) {
    if (!verify) return 0;
    try {
      verify(temporary.string());
    } catch (...) {
      verifyFailure = std::current_exception();
      return ECANCELED;
    }
    return 0;
  });
  if (verifyFailure) std::rethrow_exception(verifyFailure);
  if (error) throw fileError(error, path, iid);
}

}  // namespace kxhost::detail

namespace standin {

void writeOutputFile(const std::string& path, std::string_view bytes) {
  kxhost::detail::writeFileAtomically(path, bytes, kxhost::iid::Document);
}

}  // namespace standin
