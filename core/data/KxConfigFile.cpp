#include "KxConfigFile.h"

#include "KxFileReplace.h"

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
    switch (ReplaceFileContents(path, bytes)) {
    case KxReplaceResult::Replaced:
        return KxFileWriteResult::Written;
    case KxReplaceResult::NotWritable:
    case KxReplaceResult::NotCreated:
        return KxFileWriteResult::OpenFailed;
    case KxReplaceResult::WriteFailed:
        break;
    }
    return KxFileWriteResult::SerializeFailed;
}
