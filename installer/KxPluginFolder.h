#pragma once
// A folder of the plug-in's own naming inside a folder of the host's or the
// user's: the add-on folder "KxCorelDRAW2" and the workspace folder
// "Brisken-Tulvane". The installer may run with an administrator's rights
// while a user may put anything at these names; so the folder is held open and
// every file is put in place by its name in that open folder, never through
// a path. A link at the folder's name is removed (its target is left alone)
// and a folder made in its place, as install and repair replace whatever
// stands at the names of the plug-in's files.
#include <QString>

#include <string>

class KxPackageFile;

class KxPluginFolder {
 public:
  // `folder` in the installer's path form. The folders above it are the
  // host's or the user's: they are made when missing and reached as they are.
  explicit KxPluginFolder(const QString& folder);
  ~KxPluginFolder();
  KxPluginFolder(const KxPluginFolder&) = delete;
  KxPluginFolder& operator=(const KxPluginFolder&) = delete;

  // False when no folder could be had: something that is no folder and no
  // link stands at the name, or a folder above could not be made. Every
  // step below then fails.
  bool IsOpen() const { return folder_ >= 0; }

  // Copies `source` over the file `name` in the folder, as CopyFileReplacing
  // does.
  bool CopyIn(const QString& source, const char* name) const;
  // The same from a package file opened beforehand. Empty on success, else
  // the reason (why no folder could be had, or why the copy failed).
  std::string CopyIn(const KxPackageFile& source, const char* name) const;

  // True when a file is at `name` (it is kept as it is) or an empty one has
  // been made there; a dangling link there is neither followed nor replaced.
  bool MakeEmptyFileUnlessPresent(const char* name) const;

 private:
  int folder_ = -1;
  int error_ = 0;  // why no folder could be had
};
