#include "CoreTestSupport.h"
#include "KxPatience.h"

#include <KxCoreExports.h>
#include <kxplatform/Clock.h>
#include <kxplatform/ConsoleRecord.h>
#include <standin/Host.h>

#include <gtest/gtest.h>

#include <log4cpp/Category.hh>

#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kSeparator = "/*---------------------------------*/";

class Logging : public ::testing::Test {
 protected:
  void SetUp() override { kx::test::SetLocalTime(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 50))); }
  void TearDown() override {
    log4cpp::Category::shutdown();
    kx::test::ClearLocalTime();
  }
  std::string LogFile() const { return appData.path() + "/RaDiza/KxCorelDRAW/log/2024-03/2024-03-31.log"; }

  CommonAppData appData;
  ContextScope context;
};

}  // namespace

TEST_F(Logging, DailyFileUnderCommonAppDataAtInfo) {
  context->SetupLogging();
  ASSERT_TRUE(context->IsLogging());
  // The day changes while the host runs: the file stays the first day's.
  kx::test::SetLocalTime(QDateTime(QDate(2024, 4, 1), QTime(0, 0, 10)));
  testing::internal::CaptureStdout();
  context->LogInfo("信息 %d", 42);
  context->LogDebug("不写入的调试行");
  context->LogWarn("窗口类[%s]注册失败!", "KxC_Communicator");
  std::cout.flush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no console outside developer mode";

  const std::string text = ReadFile(LogFile());
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first.substr(first.size() - std::string(kSeparator).size()), kSeparator) << first;
  EXPECT_NE(text.find("  INFO KxP : 信息 42\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  WARN KxP : 窗口类[KxC_Communicator]注册失败!"), std::string::npos) << text;
  EXPECT_EQ(text.find("不写入的调试行"), std::string::npos);
  EXPECT_FALSE(fs::exists(appData.path() + "/RaDiza/KxCorelDRAW/log/2024-04"));
}

TEST_F(Logging, DeveloperModeWritesEveryLevelColouredAndOnTheConsole) {
  context->devMode = 1;
  kx::test::ResetConsole();
  AllocConsole();
  context->SetupLogging();
  constexpr WORD kGrey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  constexpr WORD kBright = FOREGROUND_INTENSITY;
  struct Case {
    void (KxPluginContext::*log)(const char*, ...);
    const char* line;
    WORD colour;  // 0: the console's colour is left alone
  };
  const Case cases[] = {
      {&KxPluginContext::LogDebug, " DEBUG KxP : 调试 行", 0},
      {&KxPluginContext::LogInfo, "  INFO KxP : 调试 行", kBright | kGrey},
      {&KxPluginContext::LogNotice, "NOTICE KxP : 调试 行", 0},
      {&KxPluginContext::LogWarn, "  WARN KxP : 调试 行", kBright | FOREGROUND_RED | FOREGROUND_GREEN},
      {&KxPluginContext::LogError, " ERROR KxP : 调试 行", kBright | FOREGROUND_RED},
      {&KxPluginContext::LogCrit, "  CRIT KxP : 调试 行", 0},
      {&KxPluginContext::LogAlert, " ALERT KxP : 调试 行", 0},
      {&KxPluginContext::LogFatal, " FATAL KxP : 调试 行", 0},
  };
  for (const Case& c : cases) {
    const size_t before = kx::test::Console().textAttributes.size();
    testing::internal::CaptureStdout();
    ((*context).*c.log)("调试 %s", "行");
    std::cout.flush();
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find(c.line), std::string::npos) << c.line << " on the console: " << shown;
    EXPECT_NE(ReadFile(LogFile()).find(c.line), std::string::npos) << c.line;
    const std::vector<WORD> colours = kx::test::Console().textAttributes;
    const std::vector<WORD> set(colours.begin() + static_cast<std::ptrdiff_t>(before), colours.end());
    const std::vector<WORD> expected = c.colour ? std::vector<WORD>{c.colour, kGrey} : std::vector<WORD>{};
    EXPECT_EQ(set, expected) << c.line;
  }
  kx::test::ResetConsole();
}

TEST_F(Logging, NoFolderMeansNoLog) {
  setenv("KX_COMMON_APPDATA", "", 1);  // set but empty: the system reports failure
  context->SetupLogging();
  EXPECT_FALSE(context->IsLogging());
  context->LogError("nowhere %d", 1);  // does nothing, does not crash
  EXPECT_EQ(context->Uninit(), 0);
}

TEST_F(Logging, RollsAt153600BytesKeepingFiveBackups) {
  context->SetupLogging();
  const std::string line(1000, 'x');
  for (int i = 0; i < 1200; ++i) context->LogInfo("%s", line.c_str());
  for (int backup = 1; backup <= 5; ++backup) {
    EXPECT_TRUE(fs::exists(LogFile() + "." + std::to_string(backup))) << backup;
  }
  EXPECT_FALSE(fs::exists(LogFile() + ".6"));
  EXPECT_LE(fs::file_size(LogFile()), 153600u + 1100u);
  // A backup is a full file: the roll happens at the size, not before it.
  const auto first = fs::file_size(LogFile() + ".1");
  EXPECT_GE(first, 153600u - 1100u);
  EXPECT_LE(first, 153600u + 1100u);
}

// The day's log is the plug-in's own file: whatever else stands at its name
// is never written through, never waited on, and costs the log only.
TEST_F(Logging, WhatStandsAtTheLogsNameIsNeitherFollowedNorWaitedOn) {
  const std::string userFile = appData.path() + "/orders.xlsx";
  const std::string made = appData.path() + "/made-through-the-link";
  int reader = -1;  // the pipe's reading end, while it has one
  struct Row {
    const char* what;
    std::function<void(const std::string& log)> make;
  };
  const Row rows[] = {
      {"link to the user's file", [&](const std::string& log) { fs::create_symlink(userFile, log); }},
      {"dangling link", [&](const std::string& log) { fs::create_symlink(made, log); }},
      {"named pipe", [](const std::string& log) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }},
      {"named pipe with a reader",
       [&](const std::string& log) {
         ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
         reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
       }},
      {"read-only log (binds root too)",
       [](const std::string& log) {
         std::ofstream(log) << "OLD\n";
         fs::permissions(log, fs::perms::owner_read | fs::perms::group_read);
       }},
      {"folder", [](const std::string& log) { fs::create_directory(log); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(fs::path(LogFile()).parent_path());
    fs::create_directories(fs::path(LogFile()).parent_path());
    fs::remove(made);
    std::ofstream(userFile) << "USER DATA";
    row.make(LogFile());
    const auto type = fs::symlink_status(LogFile()).type();
    const std::string before = fs::is_regular_file(fs::symlink_status(LogFile())) ? ReadFile(LogFile()) : "";

    auto setUp = std::async(std::launch::async, [&] { context->SetupLogging(); });
    // A start that waits for a reader never ends by itself; one that does
    // not wait ends within the patience at any load.
    if (setUp.wait_for(std::chrono::milliseconds(kxtest::kPatienceMs)) != std::future_status::ready) {
      ADD_FAILURE() << "the start waits for a reader of the log";
      reader = ::open(LogFile().c_str(), O_RDONLY | O_NONBLOCK);  // lets it go on
    }
    setUp.get();
    EXPECT_TRUE(context->IsLogging()) << "the other appenders go on";
    context->LogInfo("a line");
    context->Uninit();
    if (reader >= 0) {
      char got = 0;
      EXPECT_LE(::read(reader, &got, 1), 0) << "nothing is written into a pipe";
      ::close(reader);
      reader = -1;
    }

    EXPECT_EQ(fs::symlink_status(LogFile()).type(), type);
    EXPECT_EQ(ReadFile(userFile), "USER DATA");
    EXPECT_FALSE(fs::exists(made));
    if (type == fs::file_type::regular) {
      EXPECT_EQ(ReadFile(LogFile()), before);
    }
    EXPECT_FALSE(fs::exists(LogFile() + ".1"));
  }
}

namespace {

// Every entry below `folder`, links not followed, with each file's bytes.
std::map<std::string, std::string> TreeOf(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    tree[name] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "<folder>";
  }
  return tree;
}

}  // namespace

// "log" and the month's folder are the plug-in's own: a link at either is
// replaced by a real folder, and the user's folder it pointed to is left
// exactly as it was.
TEST_F(Logging, LinksAtTheLogsOwnFoldersAreReplacedNotFollowed) {
  const std::string product = appData.path() + "/RaDiza/KxCorelDRAW";
  const std::string user = appData.path() + "/user";
  struct Row {
    const char* link;       // below the product's folder
    const char* reachedAt;  // where the link leads the month's folder, below the user's
  };
  const Row rows[] = {{"log", "2024-03"}, {"log/2024-03", "."}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    fs::remove_all(product);
    fs::remove_all(user);
    fs::create_directories(fs::path(product + "/" + row.link).parent_path());
    fs::create_directories(user + "/" + row.reachedAt);
    std::ofstream(user + "/" + row.reachedAt + "/2024-03-31.log") << "USER LOG";
    std::ofstream(user + "/" + row.reachedAt + "/orders.xlsx") << "USER DATA";
    fs::create_directory_symlink(user, product + "/" + row.link);
    const auto before = TreeOf(user);

    context->SetupLogging();
    ASSERT_TRUE(context->IsLogging());
    context->LogInfo("a line");
    context->Uninit();

    EXPECT_EQ(TreeOf(user), before);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(product + "/log")));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(product + "/log/2024-03")));
    EXPECT_NE(ReadFile(LogFile()).find("  INFO KxP : a line\n"), std::string::npos);
  }
}

// Once started, the log works from its open folder: a link planted at "log"
// afterwards does not take the rolling into the user's folder.
TEST_F(Logging, RollingStaysInTheFolderOpenedAtTheStart) {
  const std::string logs = appData.path() + "/RaDiza/KxCorelDRAW/log";
  const std::string user = appData.path() + "/user";
  fs::create_directories(user + "/2024-03");
  std::ofstream(user + "/2024-03/2024-03-31.log") << "USER LOG";
  const auto before = TreeOf(user);
  context->SetupLogging();
  fs::rename(logs, logs + "-moved");
  fs::create_directory_symlink(user, logs);

  const std::string line(1000, 'x');
  for (int i = 0; i < 200; ++i) context->LogInfo("%s", line.c_str());
  context->Uninit();

  EXPECT_TRUE(TreeOf(user) == before) << "the user's folder changed";  // its files are too long to print
  EXPECT_TRUE(fs::exists(logs + "-moved/2024-03/2024-03-31.log.1"));
}

// A file of the user's where the log's folder belongs costs the log only.
TEST_F(Logging, NoOwnFolderToBeHadCostsTheLogNotTheStart) {
  const std::string logs = appData.path() + "/RaDiza/KxCorelDRAW/log";
  fs::create_directories(fs::path(logs).parent_path());
  std::ofstream(logs) << "USER DATA";
  context->SetupLogging();
  EXPECT_TRUE(context->IsLogging());
  context->LogInfo("a line");
  EXPECT_EQ(context->Uninit(), 0);
  EXPECT_EQ(ReadFile(logs), "USER DATA");
}

TEST_F(Logging, ShutDownWritesSeparatorWithCarriageReturn) {
  context->SetupLogging();
  context->Uninit();
  EXPECT_FALSE(context->IsLogging());
  const std::string text = ReadFile(LogFile());
  const std::string ending = std::string(kSeparator) + "\r\n\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST_F(Logging, DocumentNameIsNeverAFormat) {
  context->devMode = 1;
  context->SetupLogging();
  standin::Host host;
  context->application = host.application();
  kxhost::Document document = host.openJson(R"({"format": "kx-standin-document", "version": 1})", L"100%s%d%n名片.cdr");
  OnDocumentNew(KxHandOver(document));
  OnQueryDocumentSave(KxHandOver(document));
  OnQueryQuit();
  const std::string text = ReadFile(LogFile());
  EXPECT_NE(text.find("DEBUG KxP : OnDocumentNew: 100%s%d%n名片.cdr\n"), std::string::npos) << text;
  EXPECT_NE(text.find("DEBUG KxP : OnQueryDocumentSave: 100%s%d%n名片.cdr\n"), std::string::npos);
  EXPECT_NE(text.find("DEBUG KxP : OnQueryQuit\n"), std::string::npos);
  // Every reference the exports were handed is released.
  EXPECT_EQ(host.outstandingRefs(document), 1);
}
