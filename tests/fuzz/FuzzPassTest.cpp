// fuzz/run.sh on stand-in targets of this test's own: its verdict is about
// the inputs, whatever the machine's load, and every run ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pass's limits scaled down: a second per input, and a run stopped
// 8 s past its fuzzing time.
constexpr int kSecondsOfFuzzing = 2;
// Far beyond what the pass takes with these limits even on a loaded machine;
// only a run that never ends gets here.
constexpr auto kRunBound = std::chrono::seconds(240);

struct PassRun {
  bool ended = false;
  int exitCode = -1;
  std::string output;
  double seconds = 0;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class FuzzPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kx-fuzz-pass-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "build" / "fuzz");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A target named fuzz_<name>, with its seeds and what fuzzing finds.
  void AddTarget(const std::string& name, const std::vector<std::pair<std::string, std::string>>& seeds,
                 const std::string& found = "") {
    fs::path exe = root_ / "build" / "fuzz" / ("fuzz_" + name);
    fs::create_symlink(KX_FUZZ_STAND_IN, exe);
    if (!found.empty()) WriteFile(exe.string() + ".found", found);
    fs::create_directories(root_ / "corpus" / name);
    for (const auto& [file, bytes] : seeds) WriteFile(root_ / "corpus" / name / file, bytes);
  }

  std::vector<std::string> Kept(const std::string& name) const {
    std::vector<std::string> kept;
    fs::path folder = root_ / "regressions" / name;
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder)) kept.push_back(ReadFile(entry.path()));
    return kept;
  }

  PassRun RunPass(const std::vector<std::string>& targets,
                  const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    PassRun run;
    fs::path log = root_ / "pass-output";
    std::vector<std::string> args = {"bash", std::string(KX_TEST_SOURCE_DIR) + "/fuzz/run.sh",
                                     (root_ / "build").string(), std::to_string(kSecondsOfFuzzing),
                                     std::to_string(targets.size())};
    args.insert(args.end(), targets.begin(), targets.end());
    auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      FILE* out = freopen(log.c_str(), "w", stdout);
      if (out == nullptr || dup2(fileno(stdout), 2) < 0) _exit(127);
      setenv("KX_FUZZ_CORPUS", (root_ / "corpus").c_str(), 1);
      setenv("KX_FUZZ_REGRESSIONS", (root_ / "regressions").c_str(), 1);
      setenv("KX_FUZZ_INPUT_SECONDS", "1", 1);
      setenv("KX_FUZZ_WALL_MARGIN", "8", 1);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execvp("bash", argv.data());
      _exit(127);
    }
    int status = 0;
    while (std::chrono::steady_clock::now() - started < kRunBound) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        run.ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!run.ended) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFile(log);
    return run;
  }

  fs::path root_;
};

bool Says(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

// A line of its own, not a warning's.
bool SaysLine(const std::string& output, const std::string& start) {
  return output.rfind(start, 0) == 0 || Says(output, "\n" + start);
}

// Each bad input as the fuzzer meets it: one that waits without working, one
// that spins past the limit, and one whose CPU and sleep together pass it
// are kept; a fuzzer stuck in its own timeout handler is stopped and
// reported with its log; a timeout whose input is fast alone is dropped with
// what its rerun took; a quiet target passes.
TEST_F(FuzzPassTest, KeepsRealHangsAndSlowInputsStopsAStuckFuzzerAndEnds) {
  AddTarget("light", {{"seed", "light"}});
  AddTarget("wait", {{"seed", "light"}}, "wait 3");
  AddTarget("burn", {{"seed", "light"}}, "burn 2");
  AddTarget("stuck", {{"seed", "light"}}, "stuck");
  AddTarget("busy", {{"seed", "light"}}, "busy");
  AddTarget("both", {{"seed", "light"}}, "burn 0.7 wait 0.7");

  PassRun run = RunPass({"light", "wait", "burn", "stuck", "busy", "both"});
  ASSERT_TRUE(run.ended) << "still running after " << run.seconds << " s:\n" << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;

  EXPECT_EQ(Kept("wait"), std::vector<std::string>{"wait 3"}) << run.output;
  EXPECT_EQ(Kept("burn"), std::vector<std::string>{"burn 2"}) << run.output;
  EXPECT_EQ(Kept("both"), std::vector<std::string>{"burn 0.7 wait 0.7"}) << run.output;
  EXPECT_TRUE(Says(run.output, "a hang: kept")) << run.output;
  EXPECT_TRUE(Kept("light").empty()) << run.output;
  EXPECT_TRUE(Kept("busy").empty()) << run.output;
  EXPECT_TRUE(Says(run.output, "busy: timeout-")) << run.output;
  EXPECT_TRUE(Says(run.output, "timed out in the pass; alone it took ")) << run.output;
  EXPECT_FALSE(Says(run.output, "machine")) << run.output;
  // No input could be written by a handler that never returned: its log tells.
  EXPECT_TRUE(Kept("stuck").empty()) << run.output;
  EXPECT_TRUE(Says(run.output, "stuck: still running")) << run.output;
  EXPECT_TRUE(Says(ReadFile(root_ / "build" / "fuzz-work" / "stuck" / "log"), "fuzz/run.sh: stopped after"));

  // The table: one finding each but for the quiet target and the dropped timeout.
  for (const auto& [target, findings] : std::vector<std::pair<std::string, std::string>>{
           {"light", "0"}, {"wait", "1"}, {"burn", "1"}, {"stuck", "1"}, {"busy", "0"}, {"both", "1"}}) {
    std::istringstream lines(run.output);
    std::string line;
    bool seen = false;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::vector<std::string> cells;
      for (std::string cell; words >> cell;) cells.push_back(cell);
      if (cells.size() == 5 && cells[0] == target) {
        seen = true;
        EXPECT_EQ(cells[4], findings) << target << "\n" << run.output;
      }
    }
    EXPECT_TRUE(seen) << target << "\n" << run.output;
  }
  EXPECT_FALSE(fs::exists(fs::path(KX_TEST_SOURCE_DIR) / "fuzz" / "regressions" / "wait"));
}

// Seeds: one the pass would time out on even on a quiet machine (by CPU, by
// waiting, or by both together) fails the check before any fuzzing; one only
// over the light bounds is a warning, and the pass goes on.
TEST_F(FuzzPassTest, SeedCheckFailsOnlyForWhatThePassWouldFind) {
  AddTarget("seeds", {{"light", "light"},
                      {"half", "burn 0.6"},
                      {"spins", "burn 2"},
                      {"waits", "wait 3"},
                      {"both", "burn 0.7 wait 0.7"}});
  PassRun failing = RunPass({"seeds"});
  ASSERT_TRUE(failing.ended) << failing.output;
  EXPECT_EQ(failing.exitCode, 1) << failing.output;
  EXPECT_TRUE(Says(failing.output, "seeds/spins: ")) << failing.output;
  EXPECT_TRUE(Says(failing.output, "seeds/waits: ")) << failing.output;
  EXPECT_TRUE(SaysLine(failing.output, "seeds/both: ")) << failing.output;
  EXPECT_FALSE(Says(failing.output, "per-thread account")) << failing.output;
  EXPECT_TRUE(Says(failing.output, "warning: seeds/half: ")) << failing.output;
  EXPECT_FALSE(Says(failing.output, "\nseeds/light: ")) << failing.output;
  EXPECT_FALSE(fs::exists(root_ / "build" / "fuzz-work" / "seeds" / "log")) << failing.output;

  fs::remove(root_ / "corpus" / "seeds" / "spins");
  fs::remove(root_ / "corpus" / "seeds" / "waits");
  fs::remove(root_ / "corpus" / "seeds" / "both");
  PassRun passing = RunPass({"seeds"});
  ASSERT_TRUE(passing.ended) << passing.output;
  EXPECT_EQ(passing.exitCode, 0) << passing.output;
  EXPECT_TRUE(Says(passing.output, "warning: seeds/half: ")) << passing.output;
  EXPECT_TRUE(Kept("seeds").empty()) << passing.output;
}

// Where the kernel keeps no per-thread account, or it reads zeros, the pass
// says so; an input that sleeps is still found, and one that only waits for
// a CPU (its own spinners share its processor) is never taken for a hang.
TEST_F(FuzzPassTest, WithoutTheKernelsAccountWaitingForACpuIsNeverSleep) {
  WriteFile(root_ / "zeros", "0 0 0\n");
  AddTarget("seeds", {{"crowded", "crowded 0.5"}, {"both", "burn 0.7 wait 0.7"}, {"waits", "wait 3"}});
  for (const char* account : {"zeros", "missing"}) {
    PassRun run = RunPass({"seeds"}, {{"KX_FUZZ_THREAD_ACCOUNT", (root_ / account).string()}});
    ASSERT_TRUE(run.ended) << account << "\n" << run.output;
    EXPECT_EQ(run.exitCode, 1) << account << "\n" << run.output;
    std::string told = "the kernel's per-thread account (" + (root_ / account).string() + ") is missing";
    EXPECT_TRUE(SaysLine(run.output, told)) << account << "\n" << run.output;
    EXPECT_TRUE(SaysLine(run.output, "seeds/waits: ")) << account << "\n" << run.output;
    EXPECT_TRUE(SaysLine(run.output, "seeds/both: ")) << account << "\n" << run.output;
    EXPECT_FALSE(SaysLine(run.output, "seeds/crowded: ")) << account << "\n" << run.output;
  }
}

}  // namespace
