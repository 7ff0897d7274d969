#include "KxLocalConfig.h"

#include "IKxCorelDRAWUI.h"
#include "KxConfigFile.h"
#include "KxConfigWording.h"

#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Every path of the store lives in a buffer of this size.
constexpr size_t kPathBufferSize = 260;

// Copies a path into a store buffer; a path that does not fit is refused
// rather than cut into a different path.
bool CopyPath(char* buffer, const std::string& path)
{
    if (path.empty() || path.size() >= kPathBufferSize)
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

std::string Join(const char* folder, const char* name)
{
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

KxLocalConfig::KxLocalConfig(IKxCorelDRAWUI* owner) : owner(owner)
{
    configFolder = new char[kPathBufferSize]();
    userDbPath = new char[kPathBufferSize]();
    coreldrawDbPath = new char[kPathBufferSize]();
    remarksDbPath = new char[kPathBufferSize]();
    proModelInfoPath = new char[kPathBufferSize]();

    char commonAppData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, commonAppData))) {
        MakePathless();
        return;
    }
    const std::string folder =
        (std::filesystem::path(commonAppData) / "RaDiza" / "KxCorelDRAW" / "configs").string();
    if (!CopyPath(configFolder, folder)) {
        MakePathless();
        return;
    }

    if (!PathExists(configFolder)) {
        if (owner)
            owner->LogDebug("创建配置目录: %s\r\n", configFolder);
        std::error_code error;
        std::filesystem::create_directories(configFolder, error);
        if (error || !std::filesystem::is_directory(configFolder, error)) {
            LogWarning("创建配置目录失败.\r\n");
            MakePathless();
            return;
        }
        if (owner)
            owner->LogDebug("创建配置目录成功.\r\n");
    }

    if (!CopyPath(userDbPath, Join(configFolder, "user.db")) ||
        !CopyPath(coreldrawDbPath, Join(configFolder, "coreldraw.db")) ||
        !CopyPath(remarksDbPath, Join(configFolder, "remarks.db")) ||
        !CopyPath(proModelInfoPath, Join(configFolder, "ProModelInfo.db"))) {
        MakePathless();
    }
}

KxLocalConfig::~KxLocalConfig()
{
    MakePathless();
}

void KxLocalConfig::MakePathless()
{
    for (char** buffer : {&configFolder, &userDbPath, &coreldrawDbPath, &remarksDbPath, &proModelInfoPath}) {
        delete[] *buffer;
        *buffer = nullptr;
    }
}

void KxLocalConfig::LogWarning(const char* text)
{
    if (owner && text)
        owner->LogWarn("%s", text);
}

KxFileReadResult KxLocalConfig::ReadLogged(const char* path, google::protobuf::MessageLite* message,
                                           size_t maxBytes, const KxConfigWording& wording)
{
    const KxFileReadResult result = ReadMessageFile(path, message, maxBytes);
    switch (result) {
    case KxFileReadResult::OpenFailed:
        LogWarning(wording.readOpenFailed);
        break;
    case KxFileReadResult::Damaged:
    case KxFileReadResult::Incomplete:
        LogWarning(wording.readDamaged);
        break;
    case KxFileReadResult::Missing:
    case KxFileReadResult::Parsed:
        break;
    }
    return result;
}

bool KxLocalConfig::ReadForRewrite(const char* path, google::protobuf::MessageLite* message, size_t maxBytes,
                                   const KxConfigWording& wording, bool logEveryFailure)
{
    if (logEveryFailure) {
        return MayRewrite(ReadLogged(path, message, maxBytes, wording));
    }
    const KxFileReadResult result = ReadMessageFile(path, message, maxBytes);
    if (MayRewrite(result))
        return true;
    LogWarning(result == KxFileReadResult::OpenFailed ? wording.readOpenFailed : wording.readDamaged);
    return false;
}

void KxLocalConfig::WriteLogged(const char* path, const google::protobuf::MessageLite& message,
                                const KxConfigWording& wording)
{
    switch (WriteMessageFile(path, message)) {
    case KxFileWriteResult::OpenFailed:
        LogWarning(wording.writeOpenFailed);
        break;
    case KxFileWriteResult::SerializeFailed:
        LogWarning(wording.writeFailed);
        break;
    case KxFileWriteResult::Written:
        break;
    }
}
