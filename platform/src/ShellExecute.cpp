// ShellExecute records what it is asked to do and never runs a program.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "Text.h"
#include "kxplatform/Paths.h"
#include "kxplatform/ShellRecord.h"
#include "shellapi.h"

extern char** environ;

namespace {

std::mutex shellMutex;
std::vector<kx::test::ShellCall>& calls() {
  static auto* c = new std::vector<kx::test::ShellCall>;
  return *c;
}

void AppendToLog(const kx::test::ShellCall& call) {
  const char* logPath = std::getenv("KX_SHELL_LOG");
  if (!logPath || !*logPath) return;
  // One line appended to the log the test run names; lines from several
  // processes must all land, so it grows in place and is never replaced.
  std::ofstream log(logPath, std::ios::app | std::ios::binary);
  log << kx::detail::Narrow(call.verb) << '\t' << kx::detail::Narrow(call.file) << '\t'
      << kx::detail::Narrow(call.parameters) << '\t' << kx::detail::Narrow(call.directory) << '\n';
}

bool IsPdf(const std::filesystem::path& path) { return kx::detail::Lower(path.extension().wstring()) == L".pdf"; }

// Hands a PDF to the desktop's viewer; the file name is one argument, no shell.
void OpenWithDesktop(const std::filesystem::path& file) {
  std::string program = "xdg-open", argument = file.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

HINSTANCE Execute(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                  const std::wstring& directory, int showCommand) {
  kx::test::ShellCall call{verb, file, parameters, directory, showCommand};
  {
    std::lock_guard<std::mutex> lock(shellMutex);
    calls().push_back(call);
    AppendToLog(call);
  }
  std::filesystem::path path = kx::NativePath(std::wstring_view(file));
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(path, ec))
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(SE_ERR_FNF));
  const char* open = std::getenv("KX_SHELL_OPEN");
  bool openVerb = verb.empty() || kx::detail::Lower(verb) == L"open";
  if (open && std::string(open) == "1" && openVerb && IsPdf(path)) OpenWithDesktop(path);
  return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(42));
}

}  // namespace

namespace kx::test {
std::vector<ShellCall> ShellCalls() {
  std::lock_guard<std::mutex> lock(shellMutex);
  return calls();
}
void ClearShellCalls() {
  std::lock_guard<std::mutex> lock(shellMutex);
  calls().clear();
}
}  // namespace kx::test

extern "C" {

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT showCommand) {
  return Execute(verb ? verb : L"", file ? file : L"", parameters ? parameters : L"", directory ? directory : L"",
                 showCommand);
}

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand) {
  using kx::detail::Widen;
  return Execute(Widen(verb), Widen(file), Widen(parameters), Widen(directory), showCommand);
}

}  // extern "C"
