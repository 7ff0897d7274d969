#pragma once
// Files the session writes itself (render, dump), by the rule a save
// follows: all or nothing, a link followed, a read-only file or what is no
// file left alone, and a failure says why (a full disk as such).
#include <QByteArray>

#include <string>

namespace kxhost::app {

// Throws the host error a save throws ("PATH: the file cannot be written:
// <reason>"); nothing is left behind on failure and an existing file stays
// as it was.
void WriteOutputFile(const std::string& path, const QByteArray& bytes);

}  // namespace kxhost::app
