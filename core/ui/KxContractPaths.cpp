/*
 * Turns a document's wide full file name into local 8-bit text, cuts the extension from a path's
 * file name, and copies a path into a caller's buffer whole or not at all.
 */
#include "KxContractPaths.h"

#include "KxTextCompare.h"

#include <kxhost/Document.h>

#include <QString>

#include <cstring>

std::string KxDocumentPath(const kxhost::Document& document) {
  return QString::fromStdWString(document.FullFileName()).toLocal8Bit().toStdString();
}

std::string KxWithoutExtension(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(folder.size());
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? path : folder + name.substr(0, dot);
}

bool KxCopyPathOut(const std::string& path, char* out, int size) {
  if (!out || size <= 0) return false;
  // With size 1024, a 1023-character path fits with its terminator; a 1024-character path does
  // not.
  if (path.size() >= static_cast<size_t>(size)) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}
