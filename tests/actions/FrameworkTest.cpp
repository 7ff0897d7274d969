// The run template: status and rollback, settings, errors, the base checks.
#include "ActionTestSupport.h"

#include <IKxActionCommands.h>
#include <KxCommandSupport.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Actions::KxActionParameter;

// Services of the test's own, with no plug-in context behind them: a
// recording logger and a recording command layer, no facade.
class RecordingServices : public Actions::IKxActionServices, public IKxLogger, public Actions::IKxActionCommands {
 public:
  // Takes the application, so that a run under these services works on a real host document.
  explicit RecordingServices(kxhost::Application application) : application_(std::move(application)) {}

  kxhost::Application HostApplication() const override { return application_; }
  IKxLogger* ActionLogger() override { return this; }
  // No facade, guide-line action or alignment action: a run under these services can reach none of
  // them.
  Actions::IKxActionFacade* ActionFacade() override { return nullptr; }
  Actions::IKxActionCommands* ActionCommands() override { return this; }
  Actions::KxGuideLineAction* GuideLineAction() override { return nullptr; }
  Actions::KxAlignmentVertAction* AlignmentVertAction() override { return nullptr; }

  // Stores the priority and the text verbatim, so the test below can see that the action name and
  // exception text pass through unchanged rather than being used as a format.
  void LogText(int priority, const char* text) override { lines.push_back(std::to_string(priority) + " " + text); }
  void RunAutoGroup() override { calls.push_back("RunAutoGroup"); }
  // Records the `skipLogin` value it was given, so the test can check what the run passed on.
  void RunPreprocess(const kxhost::Document&, int skipLogin) override {
    calls.push_back("RunPreprocess(" + std::to_string(skipLogin) + ")");
  }
  void RequestDockerAutoPage() override { calls.push_back("RequestDockerAutoPage"); }

  std::vector<std::string> lines;
  std::vector<std::string> calls;

 private:
  kxhost::Application application_;
};

class FrameworkTest : public ActionTest {
 protected:
  // Every test starts from one rectangle "a" on the work layer.
  FrameworkTest() { Open(PageJson(Rect("a", 10, 10, 100, 64))); }

  // A run that adds a rectangle, so that a rollback shows.
  void AddsRectangle() {
    // The run adds a second rectangle away from "a", so a rollback is visible: the document dump
    // returns to its state before the run.
    action.run = [this](KxActionParameter&) { WorkLayer().CreateRectangle(120, 10, 150, 40); };
  }
  // A parameter carrying the action's name. The tests below show that a named run opens a command
  // group and switches the document settings, while a run with a null name does neither.
  KxActionParameter Named() { return KxActionParameter(context, document, action.GetName(), 0); }

  // The run, check, before-run and after-run hooks are set per test; `afterRunCalls` counts
  // after-run calls.
  ScriptedAction action{context};
};

TEST_F(FrameworkTest, StatusDecidesRollbackAndResultBox) {
  struct Case {
    int status;
    bool rolledBack;
    const char* box;            // the command layer's result box
    const char* preprocessBox;  // the preprocess command's
  };
  // Only statuses 2 and 3 keep the work. The odd statuses 1, 3 and 5 carry a message, which is
  // what makes a result box appear.
  const Case cases[] = {
      {0, true, "", ""}, {1, true, "警告|消息", ""},          {2, false, "", ""}, {3, false, "成功|消息", "成功|消息"},
      {4, true, "", ""}, {5, true, "错误|消息", "错误|消息"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Open(PageJson(Rect("a", 10, 10, 100, 64)));
    const std::string dump = Dump();
    const long undos = host.counters().undos;
    action.run = [&](KxActionParameter& p) {
      WorkLayer().CreateRectangle(120, 10, 150, 40);
      p.status = c.status;
      if (c.status & 1) p.SetMessage(L"消息");
    };
    KxActionParameter parameter(context, document, action.GetName(), 0);
    action.Execute(parameter, 0);

    EXPECT_EQ(parameter.status, c.status);
    EXPECT_EQ(Dump() == dump, c.rolledBack);
    EXPECT_EQ(host.counters().undos - undos, c.rolledBack ? 1 : 0);
    // Whatever the status, no command group may be left open.
    EXPECT_EQ(host.openGroupDepth(document), 0);
    EXPECT_EQ(Logged("执行结果不成功, 则回滚操作"), c.rolledBack);

    std::vector<std::string> expected;
    for (const char* box : {c.box, c.preprocessBox}) {
      if (!*box) continue;
      expected.push_back(box);
      // One OK answer is queued for each box expected, so an extra or missing box shows up as a
      // pending expectation or a failure.
      dialogs.ExpectMessageBox(L"", L"", IDOK);
    }
    const std::vector<std::string> before = Boxes();
    KxCommands::ShowResultBox(*context, parameter);
    // With `false` the status 1 warning shows no box, while the status 3 and 5 boxes still show
    // (the preprocess column).
    KxCommands::ShowResultBox(*context, parameter, false);
    const std::vector<std::string> after = Boxes();
    // Only the boxes shown by the two calls above are compared, not earlier ones.
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before.size()), after.end()), expected);
    EXPECT_EQ(dialogs.PendingExpectations(), 0u);
    ClearLog();
  }
}

TEST_F(FrameworkTest, SettingsAlreadyInMillimetresAndCentreAreNeitherLoggedNorSet) {
  KxActionParameter unnamed(context, document, nullptr, 0);
  action.Execute(unnamed, 0);
  // An unnamed run begins no group and sets neither the unit, the reference point nor
  // optimisation.
  EXPECT_EQ(host.counters().unitSets, 0);
  EXPECT_EQ(host.counters().referencePointSets, 0);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_EQ(host.counters().optimizationSets, 0);

  KxActionParameter named = Named();
  action.Execute(named, 0);
  // The default document is already at unit 3 and reference point 9, the values a named run
  // switches to (next test). So nothing is switched or logged, yet the restore step still writes
  // each value back once.
  EXPECT_FALSE(Logged("设置当前文档单位为毫米"));
  EXPECT_FALSE(Logged("设置当前文档参考点为中心"));
  EXPECT_TRUE(Logged("设置允许跨图层编辑"));
  // Only the restoring step sets them, back to what they were.
  EXPECT_EQ(host.counters().unitSets, 1);
  EXPECT_EQ(host.counters().referencePointSets, 1);
  EXPECT_EQ(document.Unit(), 3);
  EXPECT_EQ(document.ReferencePoint(), 9);
}

TEST_F(FrameworkTest, NamedRunSwitchesSettingsAndRestoresThemInOrder) {
  Open(PageJson(Rect("a", 10, 10, 100, 64), R"(,"unit":1,"referencePoint":5,"editAcrossLayers":0)"));
  LONG unit = 0, point = 0;
  VARIANT_BOOL across = 0, batch = 0;
  action.run = [&](KxActionParameter& p) {
    unit = document.Unit();
    point = document.ReferencePoint();
    across = document.EditAcrossLayers();
    batch = p.GetApplication().Optimization();
    p.status = Actions::kxStatusSuccess;
  };
  KxActionParameter named = Named();
  host.journal().clear();
  action.Execute(named, 0);

  // These values were captured inside the run, so they show the settings during the run, not after
  // it.
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(point, 9);
  EXPECT_EQ(across, VARIANT_TRUE);
  EXPECT_EQ(batch, VARIANT_TRUE);
  EXPECT_EQ(document.Unit(), 1);
  EXPECT_EQ(document.ReferencePoint(), 5);
  EXPECT_EQ(document.EditAcrossLayers(), VARIANT_FALSE);
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
  EXPECT_EQ(host.counters().applicationRefreshes, 1);

  std::vector<std::string> setters;
  for (const auto& entry : host.journal().mutations()) {
    // Keeps only Document property writes: operations that start with "Document." and end with
    // '='.
    if (entry.operation.rfind("Document.", 0) == 0 && entry.operation.back() == '=') setters.push_back(entry.operation);
  }
  // The restores run in the reverse order of the switches.
  const std::vector<std::string> expected = {
      "Document.EditAcrossLayers=", "Document.Unit=", "Document.ReferencePoint=",
      "Document.ReferencePoint=",   "Document.Unit=", "Document.EditAcrossLayers="};
  EXPECT_EQ(setters, expected);
  EXPECT_NE(Log().find("BaseAction Begin...\n开始命令组: 测试动作\n设置允许跨图层编辑\n设置当前文档单位为毫米\n"
                       "设置当前文档参考点为中心\n"),
            std::string::npos);
  EXPECT_NE(Log().find("恢复当前文档参考点\n恢复当前文档单位\n恢复跨图层编辑选项\n结束命令组\nBaseAction End.\n"),
            std::string::npos);

  // An unnamed run leaves millimetres and the centre behind.
  KxActionParameter unnamed(context, document, nullptr, 0);
  action.Execute(unnamed, 0);
  EXPECT_EQ(document.Unit(), 3);
  EXPECT_EQ(document.ReferencePoint(), 9);
  // Only the earlier named run began a group; the unnamed run added none.
  EXPECT_EQ(host.counters().groupsBegun, 1);
}

TEST_F(FrameworkTest, ExceptionInTheRunEndsAsErrorAndRollsBack) {
  struct Case {
    std::function<void()> raise;
    std::wstring message;
    std::string logLines;  // one after the other
  };
  // A standard exception's text becomes the message. A host error and any other thrown value both
  // become the unknown-error message; only a host error adds a second log line with its code and
  // texts.
  const Case cases[] = {
      {[] { throw std::runtime_error("bad size"); }, L"bad size", "执行时发生异常: bad size\n"},
      // A host error is an unknown error to the user; its code, the system's
      // text and its description, when it has one, go on the next log line.
      {[] { throw kx::HostError(static_cast<HRESULT>(0x80004005L)); }, L"执行时发生未知异常",
       "执行时发生未知异常\n宿主调用失败 0x80004005 Unspecified error\n"},
      {[] { throw kx::HostError(E_INVALIDARG, GUID_NULL, L"Shape.SizeWidth: 1e+300 is out of range"); },
       L"执行时发生未知异常",
       "执行时发生未知异常\n宿主调用失败 0x80070057 The parameter is incorrect. (Shape.SizeWidth: 1e+300 is out of range)\n"},
      {[] { throw 42; }, L"执行时发生未知异常", "执行时发生未知异常\n"},
  };
  for (const Case& c : cases) {
    Open(PageJson(Rect("a", 10, 10, 100, 64), R"(,"unit":1)"));
    const std::string before = Dump();
    // Reset per case so each case counts its own after-run calls.
    action.afterRunCalls = 0;
    action.run = [&](KxActionParameter&) {
      WorkLayer().CreateRectangle(120, 10, 150, 40);
      c.raise();
    };
    KxActionParameter named = Named();
    action.Execute(named, 0);
    // The run throws, but the after-run hook is still called once, the rectangle is undone and the
    // unit goes back to 1.
    EXPECT_EQ(named.status, Actions::kxStatusErrorMessage);
    EXPECT_EQ(std::wstring(named.Message()), c.message);
    EXPECT_EQ(action.afterRunCalls, 1);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(document.Unit(), 1);
    EXPECT_NE(Log().find(c.logLines), std::string::npos) << Log();
    ClearLog();
  }
}

// A host error in any step inside the named run's group, not only in the
// run step, ends as an error with everything restored and the group undone.
TEST_F(FrameworkTest, HostErrorOutsideTheRunStepStillClosesAndRollsBack) {
  const auto hostError = [](KxActionParameter&) { throw kx::HostError(static_cast<HRESULT>(0x80004005L)); };
  struct Case {
    const char* where;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"before-run", [&] { action.beforeRun = hostError; }},
      {"after-run", [&] { action.afterRun = hostError; }},
      {"unit switch", [&] { host.faults().failOn("Document.Unit="); }},
      {"preprocess step",
       [&] {
         // The preprocess run's own reading of the settings fails.
         action.beforeRun = nullptr;
         // Failing a read of this setting, rather than a write, puts the failure inside the
         // preprocess run.
         host.faults().failOn("Document.EditAcrossLayers", 2);
       }},
      {"refresh", [&] { host.faults().failOn("Application.Refresh"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Open(PageJson(Rect("a", 10, 10, 100, 64), R"(,"unit":1,"referencePoint":5)"));
    action.beforeRun = action.afterRun = nullptr;
    AddsRectangle();
    const std::string before = Dump();
    const long undos = host.counters().undos;
    c.arrange();
    // The parameter's last argument is set only for the preprocess case, so only that case goes
    // through the preprocess step.
    KxActionParameter named(context, document, action.GetName(), std::string(c.where) == "preprocess step");
    action.Execute(named, 0);
    // Faults are cleared at once, so the checks below can read the document.
    host.faults().reset();

    EXPECT_EQ(named.status, Actions::kxStatusErrorMessage);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(host.counters().undos - undos, 1);
    EXPECT_EQ(host.openGroupDepth(document), 0);
    // Optimisation is switched back off even though the run ended in an error.
    EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
    EXPECT_EQ(document.Unit(), 1);
    EXPECT_EQ(document.ReferencePoint(), 5);
  }
}

TEST_F(FrameworkTest, RollbackNeverTakesBackTheUsersPreviousStep) {
  WorkLayer().CreateRectangle(120, 100, 150, 140);  // the user's own step
  const std::string afterUsersStep = Dump();
  // Making the group's opening fail means there is no group of the action's own to undo.
  host.faults().failOn("Document.BeginCommandGroup");
  KxActionParameter named = Named();
  action.Execute(named, 0);
  EXPECT_EQ(named.status, Actions::kxStatusErrorMessage);
  // No undo at all: an undo here would remove the user's rectangle, since the action's group was
  // never opened.
  EXPECT_EQ(host.counters().undos, 0);
  EXPECT_EQ(Dump(), afterUsersStep);
  EXPECT_EQ(host.application().Optimization(), VARIANT_FALSE);
}

TEST_F(FrameworkTest, RefusedCheckOpensNothingAndLogsItsMessageOnce) {
  action.check = [](KxActionParameter& p) {
    p.status = Actions::kxStatusWarning;
    p.SetMessage(L"不能执行");
    return false;
  };
  KxActionParameter named = Named();
  action.Execute(named, 0);
  // The refusal message is logged exactly once, and nothing of the run template starts: no group,
  // no setting changes, no begin line.
  EXPECT_EQ(LoggedCount("不能执行"), 1);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_EQ(host.counters().unitSets + host.counters().optimizationSets, 0);
  EXPECT_FALSE(Logged("BaseAction Begin..."));
}

TEST_F(FrameworkTest, BaseCheckRefusesWithoutDocument) {
  KxActionParameter noDocument(context, kxhost::Document(), action.GetName(), 0);
  action.Execute(noDocument, 0);
  // Without a document, the status stays 0 and no box is shown.
  EXPECT_EQ(noDocument.status, 0);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FrameworkTest, CheckHasShapesRefusesAnEmptyPage) {
  Open(PageJson(""));
  action.check = [this](KxActionParameter& p) { return action.CheckHasShapes(p); };
  KxActionParameter named = Named();
  action.Execute(named, 0);
  // An empty page is refused with status 1; the message is prefixed with the action's name.
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(std::wstring(named.Message()), L"测试动作: 文档中没有物件.");
}

// The question whether to group loose shapes first.
TEST_F(FrameworkTest, AskToGroupAnsweredNoEndsSilently) {
  dialogs.ExpectMessageBox(L"警告", L"发现页面有未分组物件, 是否执行\"自动群组\"?", IDNO);
  bool ran = false;
  action.run = [&](KxActionParameter&) { ran = true; };
  KxActionParameter named = Named();
  named.askGroup = true;
  action.Execute(named, 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(named.status, 0);
  // The only box is the question itself; no result box follows, and "a" stays ungrouped.
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_TRUE(Shape("a").ParentGroup().IsNull());
}

TEST_F(FrameworkTest, AskToGroupAnsweredYesGroupsFirstThenRuns) {
  // Runs twice, once named and once with a null name, to show that grouping on Yes does not depend
  // on a named run.
  for (const wchar_t* name : {L"测试动作", static_cast<const wchar_t*>(nullptr)}) {
    Open(PageJson(Rect("a", 10, 10, 100, 64)));
    dialogs.ExpectMessageBox(L"警告", L"发现页面有未分组物件", IDYES);
    bool grouped = false;
    action.run = [&](KxActionParameter&) { grouped = !Shape("a").ParentGroup().IsNull(); };
    KxActionParameter parameter(context, document, name, 0);
    parameter.askGroup = true;
    action.Execute(parameter, 0);
    EXPECT_TRUE(grouped);
    EXPECT_EQ(parameter.status, Actions::kxStatusSuccess);
  }
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);
  EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(FrameworkTest, PreflightCheckGroupsAtOnceAndOnlyGroupsAreNotAskedAbout) {
  bool grouped = false;
  action.run = [&](KxActionParameter&) { grouped = !Shape("a").ParentGroup().IsNull(); };
  // A run named 印前检查 groups at once without putting the question, since no answer is queued and no
  // box appears.
  KxActionParameter preflight(context, document, L"印前检查", 0);
  preflight.askGroup = true;
  action.Execute(preflight, 0);
  EXPECT_TRUE(grouped);
  // Now every shape is a group: nothing to ask about.
  KxActionParameter again = Named();
  again.askGroup = true;
  action.Execute(again, 0);
  EXPECT_EQ(again.status, Actions::kxStatusSuccess);
  EXPECT_TRUE(Boxes().empty());
}

// A run reaches only what it was handed: its log lines, texts taken as they
// are, and the preprocess it asks for go to the test's own services.
TEST(HandedServices, ARunUsesOnlyTheServicesItWasHanded) {
  standin::Host host;
  kxhost::Document document = host.openJson(PageJson(Rect("a", 10, 10, 100, 64)));
  RecordingServices services(host.application());
  // The name and the exception text contain `%s`, `%d` and `%n`, so any use of them as a format
  // would show up in the recorded lines.
  ScriptedAction action(&services, L"名%s%d");
  action.run = [](KxActionParameter&) { throw std::runtime_error("坏%n"); };
  KxActionParameter parameter(&services, document, action.GetName(), 1);
  action.Execute(parameter, 1);

  EXPECT_EQ(parameter.status, Actions::kxStatusErrorMessage);
  EXPECT_EQ(services.calls, std::vector<std::string>{"RunPreprocess(1)"});
  // Priority 700 is what the run logs these lines at. The lines cover the whole run, from the
  // begin line through the rollback to the end line.
  for (const char* line : {"700 BaseAction Begin...", "700 开始命令组: 名%s%d", "700 执行时发生异常: 坏%n",
                           "700 结束命令组", "700 执行结果不成功, 则回滚操作", "700 BaseAction End."}) {
    EXPECT_NE(std::find(services.lines.begin(), services.lines.end(), line), services.lines.end()) << line;
  }
}

}  // namespace
