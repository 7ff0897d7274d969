// A stand-in for a libFuzzer binary, answering the flags fuzz/run.sh passes,
// so the pass's verdicts can be checked in seconds without clang.
//
// An input is a list of steps, run in turn: "wait S" (sleeps S seconds),
// "burn S" (spins for S seconds of CPU), "crowded S" (as "burn S", on one
// processor that three spinning processes of its own share, so it also waits
// for a CPU whatever the machine's load), "stuck" (as "busy", but the timeout
// handler itself never returns: libFuzzer's alarm blocked on a lock the
// interrupted input held), "busy" (fast alone, but slow while fuzzing, as on
// a starved machine); anything else returns at once.
//
// fuzz_x FILE              runs the input once, like libFuzzer on one file.
// fuzz_x [FLAGS] FOLDER... runs every corpus input, then "fuzzes": finds the
//                          input in the file fuzz_x.found beside it, if any,
//                          and runs it; else idles out -max_total_time. Every
//                          input runs under -timeout (wall clock), whose
//                          handler writes <artifact_prefix>timeout-<hash>.
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the timeout handler needs, ready before each input starts.
char unitBytes[4096];
size_t unitSize = 0;
char artifactPath[4096];
bool unitIsStuck = false;
int timeoutSeconds = 1200;

void Say(const char* text) {
  ssize_t ignored = write(2, text, strlen(text));
  (void)ignored;
}

void OnAlarm(int) {
  Say("ALARM: working on the last Unit for a while\n");
  if (unitIsStuck) {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, nullptr);
    for (;;) pause();  // only SIGKILL ends it
  }
  int fd = open(artifactPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    ssize_t ignored = write(fd, unitBytes, unitSize);
    (void)ignored;
    close(fd);
  }
  Say("Test unit written to ");
  Say(artifactPath);
  Say("\n==1== ERROR: libFuzzer: timeout\nSUMMARY: libFuzzer: timeout\n");
  _exit(70);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

void Sleep(double seconds) {
  timespec left{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
  while (nanosleep(&left, &left) != 0) {
  }
}

volatile uint64_t sink = 0;

void Burn(double seconds) {
  double end = CpuSeconds() + seconds;
  while (CpuSeconds() < end) {
    for (int i = 0; i < 100000; ++i) sink = sink + i;
  }
}

// The spinners are never waited for, so their CPU is not this process's.
void BurnCrowded(double seconds) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) return;
  std::vector<pid_t> spinners;
  pid_t parent = getpid();
  for (int i = 0; i < 3; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(0);
      for (;;) sink = sink + 1;
    }
    if (pid > 0) spinners.push_back(pid);
  }
  Burn(seconds);
  for (pid_t pid : spinners) kill(pid, SIGKILL);
}

void RunInput(const std::string& input, bool fuzzing) {
  std::istringstream words(input);
  std::string kind;
  while (words >> kind) {
    double seconds = 0;
    if (kind == "wait" || kind == "burn" || kind == "crowded") words >> seconds;
    if (kind == "wait") {
      Sleep(seconds);
    } else if (kind == "burn") {
      Burn(seconds);
    } else if (kind == "crowded") {
      BurnCrowded(seconds);
    } else if ((kind == "stuck" || kind == "busy") && fuzzing) {
      Sleep(timeoutSeconds + 60.0);
    }
  }
}

std::string Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char text[17];
  snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

void RunUnderAlarm(const std::string& input, const std::string& artifactPrefix) {
  unitSize = std::min(input.size(), sizeof unitBytes);
  memcpy(unitBytes, input.data(), unitSize);
  snprintf(artifactPath, sizeof artifactPath, "%stimeout-%s", artifactPrefix.c_str(), Hash(input).c_str());
  unitIsStuck = input.rfind("stuck", 0) == 0;
  itimerval timer{};
  timer.it_value.tv_sec = timeoutSeconds;
  setitimer(ITIMER_REAL, &timer, nullptr);
  RunInput(input, true);
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string path = folder + "/" + entry->d_name;
      if (IsRegularFile(path)) files.push_back(path);
    }
    closedir(dir);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> inputs;
  std::string artifactPrefix;
  int maxTotalTime = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("-timeout=", 0) == 0) {
      timeoutSeconds = std::atoi(arg.c_str() + 9);
    } else if (arg.rfind("-max_total_time=", 0) == 0) {
      maxTotalTime = std::atoi(arg.c_str() + 16);
    } else if (arg.rfind("-artifact_prefix=", 0) == 0) {
      artifactPrefix = arg.substr(17);
    } else if (arg[0] != '-') {
      inputs.push_back(arg);
    }
  }
  if (inputs.size() == 1 && IsRegularFile(inputs[0])) {
    RunInput(ReadFile(inputs[0]), false);
    return 0;
  }
  for (const std::string& folder : inputs) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      fprintf(stderr, "ERROR: The required directory \"%s\" does not exist\n", folder.c_str());
      return 1;
    }
  }

  signal(SIGALRM, OnAlarm);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  int runs = 0;
  for (const std::string& folder : inputs) {
    for (const std::string& file : FilesIn(folder)) {
      RunUnderAlarm(ReadFile(file), artifactPrefix);
      ++runs;
    }
  }
  fprintf(stderr, "#%d\tINITED cov: 1 ft: 1 corp: %d\n", runs, runs);
  std::string found = std::string(argv[0]) + ".found";
  if (IsRegularFile(found)) {
    RunUnderAlarm(ReadFile(found), artifactPrefix);
    ++runs;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  double left = maxTotalTime - (now.tv_sec - start.tv_sec) - (now.tv_nsec - start.tv_nsec) / 1e9;
  if (left > 0) Sleep(left);
  fprintf(stderr, "Done %d runs in %d second(s)\nstat::number_of_executed_units: %d\n", runs, maxTotalTime, runs);
  return 0;
}
