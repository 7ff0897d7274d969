/*
 * Opens a package file once, with the rights in force at construction; the descriptor closes with
 * the object.
 */
#include "KxPackageFile.h"

#include "KxInstallerPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

KxPackageFile::KxPackageFile(const QString& path) {
  fd_ = ::open(KxInstallerPaths::Native(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) why_ = std::strerror(errno);
}

KxPackageFile::~KxPackageFile() {
  if (fd_ >= 0) ::close(fd_);
}
