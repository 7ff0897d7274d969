#pragma once
// A file of the installer's package, opened for reading with the installer's
// own rights before a copy that may be written with a user's
// (KxFolderOwnerRights): the package may lie where that user cannot read.
#include <QString>

#include <string>

class KxPackageFile {
 public:
  // `path` in the installer's path form.
  explicit KxPackageFile(const QString& path);
  ~KxPackageFile();
  KxPackageFile(const KxPackageFile&) = delete;
  KxPackageFile& operator=(const KxPackageFile&) = delete;

  // The open file, read from its start by the one copy it serves; -1 when
  // it could not be opened.
  int Descriptor() const { return fd_; }
  // Why it could not be opened; empty when it is open.
  const std::string& Why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};
