#include "KxWayChangers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows for one path.
constexpr int kMaxLinks = 40;

// The names of `path` after its root, in order.
std::deque<std::string> NamesOf(const fs::path& path) {
  std::deque<std::string> names;
  for (const fs::path& name : path.relative_path()) names.push_back(name.string());
  return names;
}

// A link's text; false when it cannot be read.
bool ReadLink(const fs::path& link, std::string* text) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t size = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (size < 0 || static_cast<size_t>(size) >= buffer.size()) return false;
  text->assign(buffer.data(), static_cast<size_t>(size));
  return true;
}

}  // namespace

void AddWayChangers(const fs::path& path, bool followLast, KxChangers* changers) {
  // `at` is always a folder reached without links, so ".." is its parent.
  fs::path at = "/";
  struct stat info;
  if (::lstat(at.c_str(), &info) != 0) {
    changers->anyone = true;
    return;
  }
  AddFolderChangers(at, info, changers);
  std::deque<std::string> names = NamesOf(fs::absolute(path));
  int links = 0;
  while (!names.empty()) {
    const std::string name = names.front();
    names.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      at = at.parent_path();
      continue;
    }
    const fs::path next = at / name;
    if (::lstat(next.c_str(), &info) != 0) {
      if (errno != ENOENT) changers->anyone = true;
      return;
    }
    const bool last = names.empty();
    if (S_ISLNK(info.st_mode)) {
      changers->Add(info.st_uid);
      if (last && !followLast) return;
      std::string target;
      if (++links > kMaxLinks || !ReadLink(next, &target)) {
        changers->anyone = true;
        return;
      }
      const fs::path targetPath(target);
      const std::deque<std::string> targetNames = NamesOf(targetPath);
      names.insert(names.begin(), targetNames.begin(), targetNames.end());
      if (targetPath.is_absolute()) at = "/";
      continue;
    }
    if (!S_ISDIR(info.st_mode)) return;  // a file: the way ends here
    AddFolderChangers(next, info, changers);
    at = next;
  }
}
