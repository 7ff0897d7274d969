// Running processes from the table KX_PROCESSES; real processes are never
// looked at or touched.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "FileStamp.h"
#include "Handles.h"
#include "Text.h"
#include "kxplatform/FileReplace.h"
#include "kxplatform/ProcessRecord.h"
#include "kxplatform/WinProcess.h"
#include "psapi.h"

namespace {

// One table line: a decimal id, an image name and an optional third field "denied" that makes
// OpenProcess refuse the id.
struct ProcessLine {
  DWORD id = 0;
  std::string image;
  bool denied = false;
};

struct Table {
  // Set by a "!fail" line anywhere in the file; EnumProcesses then fails with ERROR_ACCESS_DENIED.
  bool fails = false;
  std::vector<ProcessLine> processes;
  std::unordered_map<DWORD, size_t> byId;  // the first line of each id
};

std::optional<std::string> TablePath() {
  const char* path = std::getenv("KX_PROCESSES");
  // When the variable is unset or empty there is no table: ReadTable gives an empty one and
  // RemoveFromTable returns false.
  if (!path || !*path) return std::nullopt;
  return std::string(path);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// A file that is missing or unreadable yields an empty table. Lines such as
// "12\tnotepad.exe\tdenied" are parsed; lines with fewer than two fields are skipped.
Table ReadTable() {
  Table table;
  std::optional<std::string> path = TablePath();
  if (!path) return table;
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The "!fail" line is still parsed afterwards, but it has one field and is skipped.
    if (line == "!fail") table.fails = true;
    std::vector<std::string> fields = Fields(line);
    if (fields.size() < 2) continue;
    char* end = nullptr;
    const unsigned long id = std::strtoul(fields[0].c_str(), &end, 10);
    // Rejects ids with no digits or with trailing text such as "12x".
    if (end == fields[0].c_str() || *end) continue;
    // emplace keeps the first index when an id repeats, while processes keeps every line, so
    // EnumProcesses lists duplicates.
    table.byId.emplace(static_cast<DWORD>(id), table.processes.size());
    table.processes.push_back({static_cast<DWORD>(id), fields[1], fields.size() > 2 && fields[2] == "denied"});
  }
  return table;
}

// Guards the cached reading, openProcesses and terminations.
std::mutex processMutex;

// The table as EnumProcesses last read it, kept for the processes it listed
// being opened one by one while the file stays the same: reading the table
// for every OpenProcess made a check of n processes cost n readings.
std::shared_ptr<const Table> TableReading(bool afresh) {
  // The shared_ptr lets a caller keep using a table while another call replaces the cached one.
  static auto* reading = new std::pair<kx::detail::FileStamp, std::shared_ptr<const Table>>;
  const kx::detail::FileStamp stamp = kx::detail::StampOf(std::getenv("KX_PROCESSES"));
  std::lock_guard<std::mutex> lock(processMutex);
  // EnumProcesses always passes afresh; OpenProcess rereads only when the file's stamp has
  // changed.
  if (afresh || !reading->second || reading->first != stamp)
    *reading = {stamp, std::make_shared<const Table>(ReadTable())};
  return reading->second;
}

// Drops the process's line; false when it is not there (any more).
bool RemoveFromTable(DWORD id) {
  std::optional<std::string> path = TablePath();
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  std::string line, kept;
  bool removed = false;
  while (std::getline(in, line)) {
    std::vector<std::string> fields = Fields(line);
    // Every line with that id is dropped; kept lines are rewritten with "\n" endings.
    if (!fields.empty() && fields[0] == std::to_string(id)) {
      removed = true;
      continue;
    }
    kept += line + "\n";
  }
  in.close();
  // The file is rewritten only when a line was actually removed; an empty result from
  // ReplaceFileFollowingLinks is taken as success.
  return removed && kx::ReplaceFileFollowingLinks(*path, kept).empty();
}

// Filled in by OpenProcess: the access mask is checked later by TerminateProcess, and the image
// copy keeps answering after the table changes.
struct OpenProcessEntry {
  DWORD id = 0;
  DWORD access = 0;
  std::string image;
};

std::map<int32_t, OpenProcessEntry>& openProcesses() {
  static auto* m = new std::map<int32_t, OpenProcessEntry>;
  return *m;
}
// A record of successful TerminateProcess calls, read through kx::test.
std::vector<kx::test::Termination>& terminations() {
  static auto* t = new std::vector<kx::test::Termination>;
  return *t;
}

}  // namespace

namespace kx::test {
std::vector<Termination> Terminations() {
  std::lock_guard<std::mutex> lock(processMutex);
  // Returns a copy taken under the lock.
  return terminations();
}
void ClearTerminations() {
  std::lock_guard<std::mutex> lock(processMutex);
  terminations().clear();
}
}  // namespace kx::test

extern "C" {

// size is in bytes; room counts whole DWORDs, so size 10 holds 2 ids. Ids that do not fit are
// dropped silently.
BOOL EnumProcesses(DWORD* processIds, DWORD size, DWORD* bytesReturned) {
  if (!processIds || !bytesReturned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<const Table> table = TableReading(true);
  if (table->fails) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const size_t room = size / sizeof(DWORD);
  size_t n = 0;
  for (; n < table->processes.size() && n < room; ++n) processIds[n] = table->processes[n].id;
  *bytesReturned = static_cast<DWORD>(n * sizeof(DWORD));
  return TRUE;
}

// The inherit flag is ignored. An unknown id gives ERROR_INVALID_PARAMETER and a denied line gives
// ERROR_ACCESS_DENIED.
HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
  const std::shared_ptr<const Table> table = TableReading(false);
  auto found = table->byId.find(processId);
  if (found == table->byId.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const ProcessLine& p = table->processes[found->second];
  if (p.denied) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The number comes from the same counter as module handles, so the two kinds do not collide.
  HANDLE handle = kx::detail::HandleFromNumber<HANDLE>(kx::detail::NextHandleNumber());
  std::lock_guard<std::mutex> lock(processMutex);
  openProcesses()[kx::detail::NumberFromHandle(handle)] = {p.id, access, p.image};
  return handle;
}

DWORD GetProcessImageFileNameA(HANDLE process, LPSTR imageFileName, DWORD size) {
  std::string image;
  {
    std::lock_guard<std::mutex> lock(processMutex);
    auto it = openProcesses().find(kx::detail::NumberFromHandle(process));
    if (it == openProcesses().end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    image = it->second.image;
  }
  // The buffer needs room for a terminator: "a.exe" (5 characters) needs a size of 6.
  if (!imageFileName || image.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<DWORD>(kx::detail::CopyOut(image, imageFileName, static_cast<int>(size)));
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  OpenProcessEntry entry;
  {
    std::lock_guard<std::mutex> lock(processMutex);
    auto it = openProcesses().find(kx::detail::NumberFromHandle(process));
    if (it == openProcesses().end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    entry = it->second;
  }
  // Fails if the handle lacked PROCESS_TERMINATE or the id has already left the file; the handle
  // itself stays open either way.
  if (!(entry.access & PROCESS_TERMINATE) || !RemoveFromTable(entry.id)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(processMutex);
  terminations().push_back({entry.id, exitCode});
  return TRUE;
}

BOOL CloseHandle(HANDLE object) {
  std::lock_guard<std::mutex> lock(processMutex);
  // Only process handles opened here are known; any other handle gives ERROR_INVALID_HANDLE.
  if (openProcesses().erase(kx::detail::NumberFromHandle(object))) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

}  // extern "C"
