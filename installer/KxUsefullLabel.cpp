/*
 * A label that takes a file drop and turns its first item into the path of a CorelDRAW executable,
 * sent out through corelDRAWFound. A dropped folder is searched downward by FindFileRecursive and
 * its first hit used, a shortcut is resolved to its target through the Windows shell-link object,
 * and only a final path whose suffix is "exe" (any case) is emitted.
 */
#include "KxUsefullLabel.h"

#include <objbase.h>
#include <shobjidl.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>
#include <QUrl>

namespace {

// The canonical path is the folder's identity, so two ways to the same folder count once; it is
// empty for a path that does not exist, which ends the walk there.
void FindIn(const QString& folder, QStringList& results, QSet<QString>& visited) {
  const QFileInfo info(folder);
  const QString identity = info.canonicalFilePath();
  if (identity.isEmpty() || visited.contains(identity)) return;
  visited.insert(identity);
  const QDir dir(folder);
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  for (const QFileInfo& file : files) {
    // A substring test, so "CorelDRW.exe.lnk" also matches; dropEvent then sees the "lnk" suffix
    // and resolves it.
    if (file.fileName().contains("CorelDRW.exe", Qt::CaseInsensitive)) {
      results << QDir::toNativeSeparators(file.absoluteFilePath());
      // At most one hit per folder, so results hold one path per folder that has one.
      break;
    }
  }
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
    FindIn(sub.absoluteFilePath(), results, visited);
}

}  // namespace

void FindFileRecursive(const QString& folder, QStringList& results) {
  QSet<QString> visited;
  FindIn(folder, results, visited);
}

QString ResolveShortcut(const QString& path) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return path;  // no shell-link object: the path stays as it is
  QString target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    const std::wstring wide = path.toStdWString();
    wchar_t buffer[MAX_PATH] = L"";
    if (SUCCEEDED(file->Load(wide.c_str(), STGM_READWRITE)) &&
        SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH)))
      target = QString::fromWCharArray(buffer);
    file->Release();
  }
  link->Release();
  return target;
}

KxUsefullLabel::KxUsefullLabel(QWidget* parent) : QLabel(parent) { setAcceptDrops(true); }

void KxUsefullLabel::dragEnterEvent(QDragEnterEvent* event) {
  // Without accepting here, Qt never delivers the drop.
  if (event->mimeData()->hasFormat("text/uri-list")) event->acceptProposedAction();
}

void KxUsefullLabel::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty()) return;
  // Only the first item counts; a non-local URL gives an empty path and is ignored.
  QString path = urls.first().toLocalFile();
  if (path.isEmpty()) return;
  QFileInfo info(path);
  if (!info.exists()) return;
  QString suffix;
  if (info.isDir()) {
    QStringList found;
    FindFileRecursive(path, found);
    if (!found.isEmpty()) {
      // Entries are unsorted, so which hit comes first depends on the file system.
      path = found.first();
      suffix = QFileInfo(path).suffix();
    }
  } else if (info.isFile()) {
    suffix = info.suffix();
  }
  if (suffix.compare("lnk", Qt::CaseInsensitive) == 0) {
    path = ResolveShortcut(path);
    // The suffix is cut from the text, as the target may not exist: for
    // "C:\Corel.X6\Programs\CorelDRW" the dot comes before the last separator, so the suffix is
    // empty and nothing is emitted.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int separator = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    suffix = dot > separator ? path.mid(dot + 1) : QString();
  }
  if (suffix.compare("exe", Qt::CaseInsensitive) == 0) emit corelDRAWFound(QDir::toNativeSeparators(path));
}
