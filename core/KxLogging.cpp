// Logging: one log4cpp category "KxP" writing a daily file under the common
// application data folder and, in developer mode, the console.
#include "KxLogFileAppender.h"
#include "KxOwnFolder.h"
#include "KxPluginContext.h"

#include <KxTextConvert.h>
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <kxplatform/Paths.h>

#include <log4cpp/Category.hh>
#include <log4cpp/Configurator.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/Priority.hh>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

namespace {

const char* const kPattern = "%d{%H:%M:%S}: %5p %c %x: %m%n";
const char* const kSeparator = "/*---------------------------------*/";
constexpr size_t kRollSize = 153600;
constexpr unsigned kBackups = 5;

// Console text colours of the front end.
constexpr WORD kGrey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
constexpr WORD kBrightWhite = FOREGROUND_INTENSITY | kGrey;
constexpr WORD kBrightYellow = FOREGROUND_INTENSITY | FOREGROUND_RED | FOREGROUND_GREEN;
constexpr WORD kBrightRed = FOREGROUND_INTENSITY | FOREGROUND_RED;

WORD ColourOf(int priority) {
  switch (priority) {
    case log4cpp::Priority::INFO: return kBrightWhite;
    case log4cpp::Priority::WARN: return kBrightYellow;
    case log4cpp::Priority::ERROR: return kBrightRed;
    default: return 0;
  }
}

struct OpenFolder {
  ~OpenFolder() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

std::string ToNarrow(const std::wstring& wide) {
  std::unique_ptr<char[]> narrow(WideToMultiByte(wide.c_str(), 0));
  return narrow ? std::string(narrow.get()) : std::string();
}

}  // namespace

void KxPluginContext::SetupLogging() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t folder[MAX_PATH];
  if (FAILED(SHGetFolderPathAndSubDirW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_DONT_VERIFY, nullptr,
                                       SHGFP_TYPE_CURRENT, L"RaDiza\\KxCorelDRAW", folder))) {
    return;
  }
  if (!PathFileExistsW(folder)) SHCreateDirectoryExW(nullptr, folder, nullptr);
  // The product's folder is shared with the settings and may be a link;
  // "log" and the month's folder are the plug-in's own: a link at either is
  // replaced, never followed into someone's folder. The appender then works
  // from the month's open folder and never resolves the path again.
  const OpenFolder product{::open(kx::NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  const OpenFolder logs{KxOpenOwnFolder(product.fd, "log")};
  char month[16];
  std::snprintf(month, sizeof month, "%d-%02d", now.wYear, now.wMonth);
  const OpenFolder monthFolder{KxOpenOwnFolder(logs.fd, month)};
  char fileName[32];
  std::snprintf(fileName, sizeof fileName, "%d-%02d-%02d.log", now.wYear, now.wMonth, now.wDay);

  log4cpp::PatternLayout* layout = nullptr;
  try {
    layout = new log4cpp::PatternLayout();
    layout->setConversionPattern(kPattern);
  } catch (const std::exception&) {
    delete layout;
    return;
  }
  log4cpp::Appender* fileAppender = nullptr;
  try {
    // The day's log grows in place (a failed line loses itself only) and
    // rolls by renaming within the plug-in's own log folder. Whatever stands
    // at its name that is no log of ours (a link, a pipe, a read-only file),
    // like a folder that cannot be had, costs the log, not the start.
    fileAppender = new KxLogFileAppender("KxCorelDRAWAppender", monthFolder.fd, fileName, kRollSize, kBackups);
    fileAppender->setLayout(layout);
  } catch (const std::exception&) {
    delete fileAppender;  // it owns the layout only once setLayout has returned
    delete layout;
    return;
  }

  try {
    category = &log4cpp::Category::getInstance("KxP");
    category->addAppender(fileAppender);
    if (devMode) {
      auto* consoleLayout = new log4cpp::PatternLayout();
      consoleLayout->setConversionPattern(kPattern);
      auto* consoleAppender = new log4cpp::OstreamAppender("ConsoleAppender", &std::cout);
      consoleAppender->setLayout(consoleLayout);
      category->addAppender(consoleAppender);
      category->setPriority(log4cpp::Priority::DEBUG);
    } else {
      category->setPriority(log4cpp::Priority::INFO);
    }
    category->info(std::string(kSeparator));
  } catch (const std::exception&) {
    // What was set up stays set up.
  }
}

void KxPluginContext::LogText(int priority, const char* text) {
  // The layers below log straight here: a line that is not logged leaves the
  // console as it is.
  if (!category || !text || !category->isPriorityEnabled(priority)) return;
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const WORD colour = ColourOf(priority);
  if (colour && devMode) SetConsoleTextAttribute(output, colour);
  category->log(priority, std::string(text));
  if (colour && devMode) SetConsoleTextAttribute(output, kGrey);
}

void KxPluginContext::LogWide(int priority, const wchar_t* text) {
  if (!category || !text || !category->isPriorityEnabled(priority)) return;
  LogText(priority, ToNarrow(text).c_str());
}

void KxPluginContext::LogV(int priority, const char* format, va_list args) {
  if (!category || !category->isPriorityEnabled(priority)) return;
  LogText(priority, KxFormatV(format, args).c_str());
}

#define KX_LOG_FRONT_END(Name, priority)                \
  void KxPluginContext::Name(const char* format, ...) { \
    va_list args;                                       \
    va_start(args, format);                             \
    LogV(priority, format, args);                       \
    va_end(args);                                       \
  }

KX_LOG_FRONT_END(LogDebug, log4cpp::Priority::DEBUG)
KX_LOG_FRONT_END(LogInfo, log4cpp::Priority::INFO)
KX_LOG_FRONT_END(LogNotice, log4cpp::Priority::NOTICE)
KX_LOG_FRONT_END(LogWarn, log4cpp::Priority::WARN)
KX_LOG_FRONT_END(LogError, log4cpp::Priority::ERROR)
KX_LOG_FRONT_END(LogCrit, log4cpp::Priority::CRIT)
KX_LOG_FRONT_END(LogAlert, log4cpp::Priority::ALERT)
KX_LOG_FRONT_END(LogFatal, log4cpp::Priority::FATAL)
