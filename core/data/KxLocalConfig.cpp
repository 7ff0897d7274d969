#include "KxLocalConfig.h"

#include "IKxLogger.h"
#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxFileReplace.h"

#include <google/protobuf/message_lite.h>

#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Every path of the store lives in a buffer of this size.
constexpr size_t kPathBufferSize = 260;

// Copies a path into a store buffer; a path that does not fit is refused
// rather than cut into a different path.
bool CopyPath(char* buffer, const std::string& path) {
  if (path.empty() || path.size() >= kPathBufferSize) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

std::string Join(const char* folder, const char* name) { return (std::filesystem::path(folder) / name).string(); }

}  // namespace

KxLocalConfig::KxLocalConfig(IKxLogger* logger) : logger(logger) {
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
  const std::string folder = (std::filesystem::path(commonAppData) / "RaDiza" / "KxCorelDRAW" / "configs").string();
  if (!CopyPath(configFolder, folder)) {
    MakePathless();
    return;
  }

  if (!PathExists(configFolder)) {
    if (logger) logger->LogDebug("创建配置目录: %s\r\n", configFolder);
    std::error_code error;
    std::filesystem::create_directories(configFolder, error);
    if (error || !std::filesystem::is_directory(configFolder, error)) {
      LogWarning("创建配置目录失败.\r\n");
      MakePathless();
      return;
    }
    if (logger) logger->LogDebug("创建配置目录成功.\r\n");
  }

  if (!CopyPath(userDbPath, Join(configFolder, "user.db")) ||
      !CopyPath(coreldrawDbPath, Join(configFolder, "coreldraw.db")) ||
      !CopyPath(remarksDbPath, Join(configFolder, "remarks.db")) ||
      !CopyPath(proModelInfoPath, Join(configFolder, "ProModelInfo.db"))) {
    MakePathless();
  }
}

KxLocalConfig::~KxLocalConfig() { MakePathless(); }

void KxLocalConfig::MakePathless() {
  for (char** buffer : {&configFolder, &userDbPath, &coreldrawDbPath, &remarksDbPath, &proModelInfoPath}) {
    delete[] * buffer;
    *buffer = nullptr;
  }
}

void KxLocalConfig::LogWarning(const char* text) {
  if (logger && text) logger->LogWarn("%s", text);
}

KxFileReadResult KxLocalConfig::ReadLogged(const char* path, google::protobuf::MessageLite* message, size_t maxBytes,
                                           const KxConfigWording& wording) {
  const KxFileReadResult result = ReadMessageFile(path, message, maxBytes);
  switch (result) {
    case KxFileReadResult::OpenFailed: LogWarning(wording.readOpenFailed); break;
    case KxFileReadResult::Damaged:
    case KxFileReadResult::Incomplete: LogWarning(wording.readDamaged); break;
    case KxFileReadResult::Missing:
    case KxFileReadResult::Parsed: break;
  }
  return result;
}

bool KxLocalConfig::ReadForReplace(const char* path, google::protobuf::MessageLite* message, size_t maxBytes,
                                   const KxConfigWording& wording, SettingsFileNote* note, bool keepReached,
                                   const std::function<bool()>& holdsEntry) {
  const std::filesystem::path file(path);
  *note = SettingsFileNote{};
  note->name = file.filename().string();
  note->path = path;
  std::string bytes;
  const KxFileReadResult result = ReadMessageFile(path, message, maxBytes, &note->reason, &bytes);
  if (MayRewrite(result)) return !holdsEntry || holdsEntry();
  LogWarning(result == KxFileReadResult::OpenFailed ? wording.readOpenFailed : wording.readDamaged);
  if (result != KxFileReadResult::Damaged) {
    note->unread = true;
    settingsNotes_.push_back(*note);
    return false;
  }

  note->aside = note->name + ".damaged";
  // A copy, not a move: until the new file is in place the old one stays.
  // The copy is the plug-in's own file: a link or a read-only file at its
  // name is left alone, and a failed copy leaves an older one whole. It is
  // as private as the damaged file.
  note->copied = ReplaceFileContentsAtPath(path + std::string(".damaged"), bytes, path, &note->reason) ==
                 KxReplaceResult::Replaced;
  if (!note->copied) {
    LogWarning(("损坏的配置文件" + note->name + "无法另存为" + note->aside + ", 未保存.").c_str());
    settingsNotes_.push_back(*note);
    return false;
  }
  LogWarning(("损坏的配置文件" + note->name + "已另存为" + note->aside + ", 将写入新文件.").c_str());
  if (!keepReached) message->Clear();
  return true;
}

void KxLocalConfig::WriteReplacing(const char* path, const google::protobuf::MessageLite& message,
                                   SettingsFileNote note, const KxConfigWording* wording) {
  const KxFileWriteResult result = WriteMessageFile(path, message, &note.reason);
  note.saved = result == KxFileWriteResult::Written;
  if (!note.saved && wording) {
    // The file's own wording, then the reason on a line of its own.
    LogWarning(result == KxFileWriteResult::OpenFailed ? wording->writeOpenFailed : wording->writeFailed);
    LogWarning((note.path + ": " + note.reason).c_str());
  } else if (!note.saved) {
    LogWarning(("保存配置文件" + note.name + "失败: " + note.reason).c_str());
  }
  if (!note.saved || note.copied) settingsNotes_.push_back(std::move(note));
}

std::vector<KxLocalConfig::SettingsFileNote> KxLocalConfig::TakeSettingsNotes() {
  return std::exchange(settingsNotes_, {});
}
