#pragma once
// Files the session writes itself (render, dump): all or nothing, and a
// failure says why (a full disk as such).
#include <QByteArray>

#include <string>

namespace kxhost::app {

// Throws ScriptError("cannot write PATH: <the system's reason>"); nothing is
// left behind on failure and an existing file stays as it was.
void WriteOutputFile(const std::string& path, const QByteArray& bytes);

}  // namespace kxhost::app
