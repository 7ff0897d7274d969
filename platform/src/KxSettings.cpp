/*
 * Looks up named settings. An environment variable with that name wins; otherwise the key=value
 * lines of a settings.ini under the common application-data folder are searched. The file is read
 * again on each lookup, and Get supplies the fallback when neither source has the name.
 */
#include "kxplatform/KxSettings.h"

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kx {
namespace {

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> KxSettings::Find(const char* name) {
  // A null or empty name is never looked up, in the environment or the file.
  if (!name || !*name) return std::nullopt;
  if (const char* fromEnvironment = std::getenv(name)) return std::string(fromEnvironment);

  const std::string path = IniPath();
  if (path.empty()) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return FindInText(text.str(), name);
}

std::string KxSettings::Get(const char* name, const std::string& fallback) { return Find(name).value_or(fallback); }

std::string KxSettings::IniPath() {
  char folder[MAX_PATH] = {};
  // A failed folder lookup gives an empty path, which Find treats as not set.
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, folder)) || !folder[0]) return std::string();
  return (std::filesystem::path(folder) / "RaDiza" / "KxCorelDRAW" / "configs" / "settings.ini").string();
}

std::optional<std::string> KxSettings::FindInText(const std::string& text, const char* name) {
  std::optional<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';' || trimmed[0] == '[') continue;
    const auto equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    // Section headers are skipped, so keys from every section count and the last match wins. Keys
    // compare case-sensitively, and the value is split at the first '=', so k=a=b gives a=b.
    if (Trim(trimmed.substr(0, equals)) == name) found = Trim(trimmed.substr(equals + 1));
  }
  return found;
}

}  // namespace kx
