#include "KxConfigFile.h"

#include <google/protobuf/message_lite.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool ReadWholeFile(const std::string& path, std::string* bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;  // a folder, or an I/O error
            break;
        }
        bytes->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool PathExists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

KxFileReadResult ReadMessageFile(const std::string& path, google::protobuf::MessageLite* message)
{
    if (!PathExists(path))
        return KxFileReadResult::Missing;
    std::string bytes;
    if (!ReadWholeFile(path, &bytes))
        return KxFileReadResult::OpenFailed;
    if (!message->ParsePartialFromString(bytes))
        return KxFileReadResult::Damaged;
    return message->IsInitialized() ? KxFileReadResult::Parsed : KxFileReadResult::Incomplete;
}

KxFileWriteResult WriteMessageFile(const std::string& path, const google::protobuf::MessageLite& message)
{
    std::string bytes;
    if (!message.SerializePartialToString(&bytes))
        return KxFileWriteResult::SerializeFailed;

    std::vector<char> tempName(path.begin(), path.end());
    const std::string suffix = ".tmp-XXXXXX";
    tempName.insert(tempName.end(), suffix.begin(), suffix.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return KxFileWriteResult::OpenFailed;
    // Keep the permissions of the file being replaced.
    struct stat old;
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(tempName.data());
        return KxFileWriteResult::OpenFailed;
    }

    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tempName.data(), path.c_str()) != 0) {
        ::unlink(tempName.data());
        return KxFileWriteResult::SerializeFailed;
    }
    return KxFileWriteResult::Written;
}
