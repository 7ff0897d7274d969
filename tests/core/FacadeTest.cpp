/*
 * Checks the facade the UI calls. Its commands reach the routed command handlers until the context
 * is stopped, and its log calls write formatted lines at each level to the dated log file.
 */
#include "CoreTestSupport.h"

#include <kxplatform/Clock.h>

#include <gtest/gtest.h>

#include <log4cpp/Category.hh>

#include <QDateTime>

TEST(Facade, CommandsGoToTheCommandLayer) {
  ContextScope context;
  RecordingHandlers handlers;
  handlers.RouteFrom(*context);
  TestFacade facade;
  facade.AutoGroup(true);
  // SameGroup passes no sizes, so the handler sees -1 for both.
  facade.SameGroup(false);
  facade.AutoBleed();
  facade.StandardSize();
  facade.Preflight(L"所有页");
  EXPECT_EQ(facade.PreflightFix(nullptr), 1);
  EXPECT_EQ(handlers.calls, (std::vector<std::string>{"OnAutoGroupCommand(1)", "OnSameGroupCommand(0,-1,-1)",
                                                      "OnAutoBleedDialogCommand()", "OnStandardSizeDialogCommand()",
                                                      "RunPreflightCheck()", "PreflightFix(0)"}));
  // Once the context is stopped, facade commands run nothing and the record stays at six.
  context->stopped = true;
  facade.AutoGroup(true);
  EXPECT_EQ(handlers.calls.size(), 6u);
}

TEST(Facade, LogLevelsInWideAndPrintfForms) {
  CommonAppData appData;
  kx::test::SetLocalTime(QDateTime(QDate(2024, 1, 2), QTime(8, 0)));
  ContextScope context;
  context->devMode = 1;
  context->SetupLogging();
  TestFacade facade;
  IKxCorelDRAWUI& ui = facade;
  // The wide single-argument form logs the text as is, so %s and %n appear verbatim, while the
  // narrow form below formats its arguments.
  ui.LogInfo(L"宽 %s %n");
  ui.LogInfo("窄 %s %d", "文本", 7);
  ui.LogDebug(L"创建\"设置\"窗口");
  ui.LogWarn("文件[%s]损坏", "user.db");
  // Emerg and Fatal both log at FATAL; levels are right-aligned to five characters, as in "  INFO"
  // and " DEBUG".
  ui.LogEmerg(L"紧急");
  ui.LogFatal("致命 %d", 1);
  ui.LogAlert(L"警报");
  log4cpp::Category::shutdown();
  kx::test::ClearLocalTime();

  // The fixed time 2024-01-02 selects log/2024-01/2024-01-02.log.
  const std::string text = ReadFile(appData.path() + "/RaDiza/KxCorelDRAW/log/2024-01/2024-01-02.log");
  for (const char* line :
       {"  INFO KxP : 宽 %s %n\n", "  INFO KxP : 窄 文本 7\n", " DEBUG KxP : 创建\"设置\"窗口\n",
        "  WARN KxP : 文件[user.db]损坏\n", "FATAL KxP : 紧急\n", "FATAL KxP : 致命 1\n", "ALERT KxP : 警报\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}
