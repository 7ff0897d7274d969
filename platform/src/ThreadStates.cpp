// Thread states from /proc/self/task/TID/stat: R runs or is ready to run
// (waiting for a processor is working too), D waits for the disk, the rest
// sleep or are stopped.
#include "ThreadStates.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kx::detail {
namespace {

// The state letter, or 0 when the thread is gone.
char StateOf(const std::string& tid) {
  const std::string path = "/proc/self/task/" + tid + "/stat";
  FILE* file = std::fopen(path.c_str(), "re");
  if (!file) return 0;
  char line[512];
  const size_t n = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  line[n] = 0;
  // The name in parentheses may hold anything: the state follows the last ')'.
  const std::string text(line, n);
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

bool Works(char state) { return state == 'R' || state == 'D'; }

}  // namespace

ProcessWork ReadProcessWork(DWORD thread, DWORD observer) {
  ProcessWork work;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return work;
  bool sawThread = false;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const DWORD tid = static_cast<DWORD>(std::strtoul(entry->d_name, nullptr, 10));
    if (tid == observer) continue;
    const char state = StateOf(entry->d_name);
    if (tid == thread) {
      sawThread = state != 0;
      work.threadSleeps = state != 0 && !Works(state);
    } else if (Works(state)) {
      work.othersWork = true;
    }
  }
  closedir(tasks);
  work.known = sawThread;
  return work;
}

}  // namespace kx::detail
