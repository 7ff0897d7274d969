/*
 * Runs a check in a forked child and gives that check helpers to change what the test process must
 * keep: its mounts, a file system's free space, its user. RunInChild maps the check's returned
 * string to an exit status (0 when empty, 77 when it starts with the skip mark, 1 otherwise) and
 * sends the string back through a pipe. The parent reads it to end-of-file, reaps the child, then
 * fills in the outcome from the status.
 */
#include "KxChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

namespace kxtest {

namespace {

const char kSkipMark[] = "skip: ";
constexpr int kPassed = 0, kFailed = 1, kSkipped = 77;

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.close();
  return !out.fail();
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A write interrupted by a signal is retried; any other error or a zero-byte write drops the
    // rest of the text.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string SkipChild(const std::string& why) { return kSkipMark + why; }

KxChildOutcome RunInChild(const std::function<std::string()>& check) {
  KxChildOutcome outcome;
  int channel[2];
  if (::pipe(channel) != 0) {
    outcome.message = "no pipe for the child";
    return outcome;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    outcome.message = "no child process";
    return outcome;
  }
  if (child == 0) {
    ::close(channel[0]);
    std::string said;
    try {
      said = check();
    } catch (...) {
      said = "the check threw";
    }
    // E.g. SkipChild("no tmpfs") gives "skip: no tmpfs", which the exit below turns into status
    // 77.
    WriteAll(channel[1], said);
    ::close(channel[1]);
    // No exit handlers: they belong to the test process.
    ::_exit(said.empty() ? kPassed : said.rfind(kSkipMark, 0) == 0 ? kSkipped : kFailed);
  }
  ::close(channel[1]);
  char buffer[512];
  // Reads until end-of-file; the parent's write end is closed just above, or the read would wait
  // forever.
  for (;;) {
    const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    outcome.message.append(buffer, static_cast<size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.passed = code == kPassed;
  outcome.skipped = code == kSkipped;
  if (outcome.skipped) outcome.message.erase(0, sizeof kSkipMark - 1);
  // A child ended by a signal has no exit status and counts as neither passed nor skipped.
  if (code == -1) outcome.message = "the child died";
  return outcome;
}

bool MountSmallFileSystem(const std::string& folder, unsigned long bytes) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid != 0) {
    if (::unshare(CLONE_NEWUSER) != 0) return false;
    // setgroups must be denied before an unprivileged process may write gid_map; both maps make
    // the caller root inside the new namespace.
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return false;
  }
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes);
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void FillFileSystem(const std::string& folder) {
  const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'x');
  // Fills with 4096-byte writes until one falls short, then tries 2048, 1024 and so on down to 1,
  // so the last free bytes are used too.
  for (size_t size = block.size(); size > 0; size /= 2)
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  ::close(fd);
}

bool BecomeAnotherUser() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) return false;
  // Groups and gid change before the uid, since once setresuid leaves root the other two calls
  // would be refused.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
         ::setresuid(kNobody, kNobody, kNobody) == 0;
}

bool BecomeUser(uid_t uid, gid_t gid, gid_t alsoIn) {
  if (::geteuid() != 0) return false;
  return ::setgroups(1, &alsoIn) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

}  // namespace kxtest
