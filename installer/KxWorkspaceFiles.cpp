#include "KxWorkspaceFiles.h"

#include "KxFileSteps.h"
#include "KxFolderOwnerRights.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPackageFile.h"
#include "KxPluginFolder.h"
#include "KxXmlDepth.h"

#include <fcntl.h>
#include <kxplatform/FileReplace.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

using KxInstallerPaths::Join;

namespace fs = std::filesystem;

namespace {

// The workspace file beside the workspace's own folder, and what that folder
// holds, in copy order.
const char* const kWorkspaceFile = "Brisken-Tulvane.CW_";
const char* const kWorkspaceFolder = "Brisken-Tulvane";
const char* const kWorkspaceFolderFiles[] = {"CorelDraw.ini", "DRAWUIConfig.xml", "FiltMan.ini"};
const char* const kPluginBars[] = {"D991563D-509C-4C0C-8915-065FBCD77524", "93FABD27-7B31-4262-8DA3-3BBB257B5EDA"};

QString SourceFolder(int kind) {
  return KxInstallerPaths::PackageSource(kind == kKindX4 ? "..\\CDR\\Workspace_X4" : "..\\CDR\\Workspace_X6");
}

QString ProgramWorkspaceFolder(const QString& root, int kind) {
  return Join(root, kind == kKindX4 ? "Workspace\\CorelDRAW" : "Draw\\Workspace");
}

// The version's folder under the user's application data; empty when the
// shell has none (it must exist already).
QString UserWorkspaceFolder(int kind) {
  const char* sub = kind == kKindX4 ? "Corel\\CorelDRAW Graphics Suite X4\\User Workspace\\CorelDRAW"
                                    : "Corel\\CorelDRAW Graphics Suite X6\\Draw\\Workspace";
  char path[MAX_PATH] = "";
  if (FAILED(SHGetFolderPathAndSubDirA(nullptr, CSIDL_APPDATA, nullptr, 0, sub, path))) return QString();
  return QString::fromLocal8Bit(path);
}

QString NotSaved(const QString& shown, const std::string& why) {
  return QString::fromLocal8Bit("%1 无法保存（%2），文件保持原样").arg(shown, QString::fromLocal8Bit(why.c_str()));
}

// The package's four workspace files, opened in copy order.
class WorkspaceSources {
 public:
  explicit WorkspaceSources(int kind) {
    const QString source = SourceFolder(kind);
    file_ = std::make_unique<KxPackageFile>(Join(source, kWorkspaceFile));
    for (size_t i = 0; i < std::size(kWorkspaceFolderFiles); ++i)
      inFolder_[i] = std::make_unique<KxPackageFile>(Join(Join(source, kWorkspaceFolder), kWorkspaceFolderFiles[i]));
  }
  const KxPackageFile& File() const { return *file_; }
  const KxPackageFile& InFolder(size_t i) const { return *inFolder_[i]; }

 private:
  std::unique_ptr<KxPackageFile> file_;
  std::unique_ptr<KxPackageFile> inFolder_[std::size(kWorkspaceFolderFiles)];
};

// Copies the four files into `folder` in order, up to the first that fails:
// that file and why, for the user; empty when all were copied.
QString CopyWorkspaceTo(const WorkspaceSources& sources, const QString& folder) {
  const QString file = Join(folder, kWorkspaceFile);
  std::string why = CopyFileReplacing(sources.File(), file);
  if (!why.empty()) return NotSaved(QString::fromStdString(KxInstallerPaths::Native(file).string()), why);
  const QString ownFolder = Join(folder, kWorkspaceFolder);
  const KxPluginFolder own(ownFolder);
  for (size_t i = 0; i < std::size(kWorkspaceFolderFiles); ++i) {
    why = own.CopyIn(sources.InFolder(i), kWorkspaceFolderFiles[i]);
    if (!why.empty())
      return NotSaved(
          QString::fromStdString(KxInstallerPaths::Native(Join(ownFolder, kWorkspaceFolderFiles[i])).string()), why);
  }
  return QString();
}

void RemoveWorkspaceFrom(const QString& folder) {
  RemoveFileIfPresent(Join(folder, kWorkspaceFile));
  RemoveDirIfPresent(Join(folder, kWorkspaceFolder));
}

// The rights to put the workspace into, or take it out of, the user's
// `folder`: a link at either of its names is replaced or removed, never
// followed.
KxFolderOwnerRights WorkspaceRights(const QString& folder) {
  return KxFolderOwnerRights{{Join(folder, kWorkspaceFile), false}, {Join(folder, kWorkspaceFolder), false}};
}

bool IsPluginBar(const char* id) {
  if (!id) return false;
  for (const char* bar : kPluginBars)
    if (QString::fromUtf8(id).compare(QLatin1String(bar), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The first child named `name`, or null.
TiXmlNode* Child(TiXmlNode* parent, const char* name) { return parent ? parent->FirstChild(name) : nullptr; }

int StripFrameBars(TiXmlNode* frame) {
  int removed = 0;
  for (TiXmlNode* dockBar = Child(frame, "dockBar"); dockBar; dockBar = dockBar->NextSibling("dockBar")) {
    TiXmlNode* nextLane = nullptr;
    for (TiXmlNode* lane = dockBar->FirstChild("cmdBarLane"); lane; lane = nextLane) {
      nextLane = lane->NextSibling("cmdBarLane");
      TiXmlNode* nextBar = nullptr;
      for (TiXmlNode* bar = lane->FirstChild("commandBar"); bar; bar = nextBar) {
        nextBar = bar->NextSibling("commandBar");
        TiXmlElement* element = bar->ToElement();
        if (!element || !IsPluginBar(element->Attribute("guidRef"))) continue;
        lane->RemoveChild(bar);
        ++removed;
        if (!lane->FirstChild()) {
          dockBar->RemoveChild(lane);
          break;
        }
      }
    }
  }
  return removed;
}

int StripBarData(TiXmlNode* commandBars) {
  int removed = 0;
  TiXmlNode* next = nullptr;
  for (TiXmlNode* data = Child(commandBars, "commandBarData"); data; data = next) {
    next = data->NextSibling("commandBarData");
    TiXmlElement* element = data->ToElement();
    if (element && IsPluginBar(element->Attribute("guid"))) {
      commandBars->RemoveChild(data);
      ++removed;
    }
  }
  return removed;
}

enum class Load { kLoaded, kNotLoaded, kNotAFile, kTooDeep };

// Loads an interface file as TinyXML loads one from its path, but only a
// regular file (a folder or a pipe by that name is opened without waiting and
// passed over) and only one that nests no deeper than an interface file can.
Load LoadInterfaceFile(const fs::path& path, TiXmlDocument& document) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Load::kNotLoaded;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Load::kNotAFile;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
  if (!file) {
    ::close(fd);
    return Load::kNotLoaded;
  }
  if (XmlNestsDeeperThan(file.get(), kMaxInterfaceFileDepth)) return Load::kTooDeep;
  std::rewind(file.get());
  return document.LoadFile(file.get(), TIXML_DEFAULT_ENCODING) ? Load::kLoaded : Load::kNotLoaded;
}

// The document as TinyXML saves it to a file, made in memory: TinyXML does not
// check the final flush of a file it writes. 0 or an errno.
int PrintToMemory(const TiXmlDocument& document, std::string& bytes) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* memory = ::open_memstream(&buffer, &size);
  if (!memory) return errno;
  const bool printed = document.SaveFile(memory);
  const bool closed = std::fclose(memory) == 0;
  if (printed && closed) bytes.assign(buffer, size);
  std::free(buffer);
  return printed && closed ? 0 : ENOMEM;
}

}  // namespace

KxStripOutcome StripPluginBars(const QString& configFile) {
  const fs::path path = KxInstallerPaths::Native(configFile);
  const QString shown = QString::fromStdString(path.string());
  TiXmlDocument document;
  switch (LoadInterfaceFile(path, document)) {
    case Load::kLoaded: break;
    case Load::kNotLoaded: return {};
    case Load::kNotAFile:
      return {KxStripOutcome::kPassedOver, QString::fromLocal8Bit("%1 不是文件，已跳过").arg(shown)};
    case Load::kTooDeep:
      return {KxStripOutcome::kPassedOver,
              QString::fromLocal8Bit("%1 嵌套超过 %2 层，不是 CorelDRAW 的界面文件，未读取也未改动")
                  .arg(shown)
                  .arg(kMaxInterfaceFileDepth)};
  }
  TiXmlNode* uiConfig = document.FirstChild("uiConfig");
  if (!uiConfig) return {};
  const int removed = StripFrameBars(uiConfig->FirstChild("frame")) + StripBarData(uiConfig->FirstChild("commandBars"));
  if (removed == 0) return {};

  // A linked interface file (a workspace shared between versions) has its
  // target rewritten and stays a link; a file the user may not write stays
  // as it is, as it would on Windows.
  fs::path target;
  if (kx::FollowLinks(path, &target) != 0 || !kx::WhyNotReplaceable(target).empty()) return {};
  std::string bytes;
  int error = PrintToMemory(document, bytes);
  if (!error) error = kx::ReplaceFileContents(target, bytes);
  if (error)
    return {KxStripOutcome::kSaveFailed, NotSaved(shown, std::strerror(error))};
  return {KxStripOutcome::kRewritten, QString()};
}

bool InstallWorkspace(const QString& root, int kind, QStringList* notes) {
  const QString user = UserWorkspaceFolder(kind);
  if (user.isEmpty()) return false;
  {
    const WorkspaceSources sources(kind);  // read with the installer's own rights
    const KxFolderOwnerRights rights = WorkspaceRights(user);
    const QString failed = rights.Held() ? CopyWorkspaceTo(sources, user) : NotSaved(user, rights.Why());
    if (!failed.isEmpty()) {
      // The user's own run says no more than that the install failed.
      if (rights.ForAnotherUser() && notes) *notes << failed;
      return false;
    }
  }
  return CopyWorkspaceTo(WorkspaceSources(kind), ProgramWorkspaceFolder(root, kind)).isEmpty();
}

bool RemoveWorkspace(const QString& root, int kind, QStringList* notes) {
  if (kind != kKindX4 && kind != kKindX6 && kind != kKindX6_64) return true;
  RemoveWorkspaceFrom(ProgramWorkspaceFolder(root, kind));
  const QString user = UserWorkspaceFolder(kind);
  if (user.isEmpty()) return true;
  // What the user could not remove or rewrite stays, as in the user's own run.
  {
    const KxFolderOwnerRights rights = WorkspaceRights(user);
    if (rights.Held()) RemoveWorkspaceFrom(user);
  }
  // Only the user's other workspaces: the plug-in's own went above. Each
  // file is judged along its own way, a link to it followed.
  bool saved = true;
  const QDir folder(QString::fromStdString(KxInstallerPaths::Native(user).string()));
  for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
    const QString config = Join(user, name + "\\DRAWUIConfig.xml");
    if (!KxInstallerPaths::Exists(config)) continue;
    const KxFolderOwnerRights rights{{config, true}};
    if (!rights.Held()) continue;
    const KxStripOutcome outcome = StripPluginBars(config);
    if (outcome.kind == KxStripOutcome::kSaveFailed) saved = false;
    if (!outcome.note.isEmpty() && notes) *notes << outcome.note;
  }
  return saved;
}
