#include "KxWorkspaceFiles.h"

#include "KxFileSteps.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"

#include <shlobj.h>
#include <tinyxml.h>

#include <QDir>

#include <filesystem>

using KxInstallerPaths::Join;

namespace fs = std::filesystem;

namespace {

const char* const kWorkspaceFiles[] = {"Brisken-Tulvane.CW_", "Brisken-Tulvane\\CorelDraw.ini",
                                       "Brisken-Tulvane\\DRAWUIConfig.xml", "Brisken-Tulvane\\FiltMan.ini"};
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

bool CopyWorkspaceTo(int kind, const QString& folder) {
  for (const char* file : kWorkspaceFiles)
    if (!CopyFileReplacing(Join(SourceFolder(kind), file), Join(folder, file))) return false;
  return true;
}

void RemoveWorkspaceFrom(const QString& folder) {
  RemoveFileIfPresent(Join(folder, "Brisken-Tulvane.CW_"));
  RemoveDirIfPresent(Join(folder, "Brisken-Tulvane"));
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

}  // namespace

bool StripPluginBars(const QString& configFile) {
  const fs::path path = KxInstallerPaths::Native(configFile);
  TiXmlDocument document;
  if (!document.LoadFile(path.string().c_str(), TIXML_DEFAULT_ENCODING)) return false;
  TiXmlNode* uiConfig = document.FirstChild("uiConfig");
  if (!uiConfig) return false;
  const int removed = StripFrameBars(uiConfig->FirstChild("frame")) + StripBarData(uiConfig->FirstChild("commandBars"));
  if (removed == 0) return false;

  // A file the user may not write stays as it is, as it would on Windows.
  std::error_code ec;
  const fs::perms perms = fs::status(path, ec).permissions();
  if (ec || (perms & fs::perms::owner_write) == fs::perms::none) return false;
  return ReplaceThroughTemporary(path, [&document, perms](const fs::path& temporary) {
    if (!document.SaveFile(temporary.string().c_str())) return false;
    std::error_code permissionError;
    fs::permissions(temporary, perms, permissionError);
    return true;
  });
}

bool InstallWorkspace(const QString& root, int kind) {
  const QString user = UserWorkspaceFolder(kind);
  if (user.isEmpty()) return false;
  return CopyWorkspaceTo(kind, user) && CopyWorkspaceTo(kind, ProgramWorkspaceFolder(root, kind));
}

bool RemoveWorkspace(const QString& root, int kind) {
  if (kind != kKindX4 && kind != kKindX6 && kind != kKindX6_64) return true;
  RemoveWorkspaceFrom(ProgramWorkspaceFolder(root, kind));
  const QString user = UserWorkspaceFolder(kind);
  if (user.isEmpty()) return true;
  RemoveWorkspaceFrom(user);
  // Only the user's other workspaces: the plug-in's own went above.
  const QDir folder(QString::fromStdString(KxInstallerPaths::Native(user).string()));
  for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
    const QString config = Join(user, name + "\\DRAWUIConfig.xml");
    if (KxInstallerPaths::Exists(config)) StripPluginBars(config);
  }
  return true;
}
