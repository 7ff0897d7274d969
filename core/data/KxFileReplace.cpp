#include "KxFileReplace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed; empty when
// the links go round in circles or cannot be read.
std::string LinkTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return std::string();
        const std::string target(buffer.data(), static_cast<size_t>(n));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    errno = ELOOP;
    return std::string();
}

// Whether an existing file may be replaced; a missing one is the folder's to allow.
bool Replaceable(const std::string& target, std::string* reason)
{
    struct stat info;
    if (::stat(target.c_str(), &info) != 0)
        return true;
    const char* why = nullptr;
    if (!S_ISREG(info.st_mode))
        why = "it is not a file";
    else if (!(info.st_mode & S_IWUSR))
        why = "it is read-only";
    else if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        why = std::strerror(errno);
    if (why && reason)
        *reason = why;
    return why == nullptr;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

KxReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes, std::string* reason)
{
    auto failed = [reason](KxReplaceResult result, int error) {
        if (reason)
            *reason = std::strerror(error);
        return result;
    };
    const std::string target = LinkTarget(path);
    if (target.empty())
        return failed(KxReplaceResult::NotWritable, errno);
    if (!Replaceable(target, reason))
        return KxReplaceResult::NotWritable;

    std::vector<char> tempName(target.begin(), target.end());
    const std::string suffix = ".tmp-XXXXXX";
    tempName.insert(tempName.end(), suffix.begin(), suffix.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return failed(KxReplaceResult::NotCreated, errno);
    // Keep the permissions of the file being replaced.
    struct stat old;
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempName.data());
        return failed(KxReplaceResult::NotCreated, error);
    }
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(tempName.data(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(tempName.data());
        return failed(KxReplaceResult::WriteFailed, error);
    }
    return KxReplaceResult::Replaced;
}
