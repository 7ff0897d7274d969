// The process command line and its splitting by the Windows rules.
#include "kxplatform/CommandLine.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "Text.h"
#include "shellapi.h"

namespace {

std::mutex commandLineMutex;
std::wstring wideCommandLine;
std::string narrowCommandLine;
bool commandLineSet = false;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::vector<std::wstring> ProgramArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::wstring> args;
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '\0') {
      args.push_back(kx::detail::Widen(all.substr(start, i - start)));
      start = i + 1;
    }
  }
  return args;
}

void EnsureCommandLine() {
  if (commandLineSet) return;
  wideCommandLine = kx::QuoteCommandLine(ProgramArguments());
  narrowCommandLine = kx::detail::Narrow(wideCommandLine);
  commandLineSet = true;
}

// The program name: up to the closing quote when it starts with one,
// else up to the first blank; no escapes.
const wchar_t* SplitProgramName(const wchar_t* s, std::wstring* out) {
  if (*s == L'"') {
    ++s;
    while (*s && *s != L'"') out->push_back(*s++);
    if (*s == L'"') ++s;
  } else {
    while (*s && !IsBlank(*s)) out->push_back(*s++);
  }
  return s;
}

// Further arguments: 2n backslashes before a quote give n backslashes and
// the quote opens or closes quoting; 2n+1 give n backslashes and a literal
// quote; other backslashes are literal. Within quotes, a doubled quote gives
// a literal quote (the third quote of a run of three).
std::vector<std::wstring> SplitArguments(const wchar_t* s) {
  std::vector<std::wstring> args;
  while (*s) {
    while (IsBlank(*s)) ++s;
    if (!*s) break;
    std::wstring arg;
    int quotes = 0;  // 1 while inside quotes
    size_t backslashes = 0;
    while (*s && (quotes == 1 || !IsBlank(*s))) {
      if (*s == L'\\') {
        arg.push_back(L'\\');
        ++backslashes;
        ++s;
        continue;
      }
      if (*s == L'"') {
        if (backslashes % 2 == 0) {
          arg.resize(arg.size() - backslashes / 2);
          ++quotes;
        } else {
          arg.resize(arg.size() - backslashes / 2 - 1);
          arg.push_back(L'"');
        }
        backslashes = 0;
        ++s;
        while (*s == L'"') {
          if (++quotes == 3) {
            arg.push_back(L'"');
            quotes = 0;
          }
          ++s;
        }
        if (quotes == 2) quotes = 0;
        continue;
      }
      backslashes = 0;
      arg.push_back(*s++);
    }
    args.push_back(arg);
  }
  return args;
}

}  // namespace

namespace kx {

void SetProcessCommandLine(const std::wstring& commandLine) {
  std::lock_guard<std::mutex> lock(commandLineMutex);
  wideCommandLine = commandLine;
  narrowCommandLine = detail::Narrow(commandLine);
  commandLineSet = true;
}

std::wstring QuoteCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& a = arguments[i];
    if (i) line += L' ';
    bool needsQuotes = a.empty() || a.find_first_of(L" \t\"") != std::wstring::npos;
    if (!needsQuotes) {
      line += a;
      continue;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : a) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      if (c == L'"') {
        line.append(backslashes * 2 + 1, L'\\');
        line += L'"';
      } else {
        line.append(backslashes, L'\\');
        line += c;
      }
      backslashes = 0;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

}  // namespace kx

extern "C" {

LPWSTR GetCommandLineW() {
  std::lock_guard<std::mutex> lock(commandLineMutex);
  EnsureCommandLine();
  return wideCommandLine.data();
}

LPSTR GetCommandLineA() {
  std::lock_guard<std::mutex> lock(commandLineMutex);
  EnsureCommandLine();
  return narrowCommandLine.data();
}

LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* argCount) {
  if (!argCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::wstring> args;
  if (!commandLine || !*commandLine) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    args.push_back(path);
  } else {
    std::wstring program;
    const wchar_t* rest = SplitProgramName(commandLine, &program);
    args.push_back(program);
    for (auto& a : SplitArguments(rest)) args.push_back(a);
  }
  // One block: the pointer array, then the strings; freed with LocalFree.
  size_t bytes = sizeof(LPWSTR) * (args.size() + 1);
  for (auto& a : args) bytes += (a.size() + 1) * sizeof(wchar_t);
  auto* block = static_cast<char*>(std::malloc(bytes));
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto** argv = reinterpret_cast<LPWSTR*>(block);
  auto* text = reinterpret_cast<wchar_t*>(block + sizeof(LPWSTR) * (args.size() + 1));
  for (size_t i = 0; i < args.size(); ++i) {
    argv[i] = text;
    std::memcpy(text, args[i].c_str(), (args[i].size() + 1) * sizeof(wchar_t));
    text += args[i].size() + 1;
  }
  argv[args.size()] = nullptr;
  *argCount = static_cast<int>(args.size());
  return argv;
}

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}

}  // extern "C"
