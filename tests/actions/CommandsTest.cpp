// The command layer: gates, the docker's values, result boxes, the finished
// size, and the quick size's settings.
#include "ActionTestSupport.h"

#include <KxChannelCommand.h>
#include <KxCommandHandlers.h>
#include <KxHostUI.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>

#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// Pieces that are groups already, so that no command asks to group first.
std::string GroupedCards() {
  return R"({"type":7,"members":[)" + Rect("a", 10, 10, 100, 64) + R"(]},{"type":7,"members":[)" +
         Rect("b", 110, 10, 150, 30) + "]}";
}

class CommandsTest : public ActionTest {
 protected:
  CommandsTest() { Open(PageJson(GroupedCards())); }
  KxCommandHandlers& commands = *context->commandLayer;
};

TEST_F(CommandsTest, RefusedLoginRunsNothingAndShowsNoBox) {
  facade->LogOut();
  Select({"a"});
  const std::string before = Dump();
  bool loginShown = false;
  WhenShown("KxLoginDialog", [&](QWidget* dialog) {
    loginShown = true;
    dialog->close();
  });
  commands.OnDuplicateHoriCommand(true);
  EXPECT_TRUE(loginShown);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CommandsTest, ValueRequestWithTheDockerHiddenDoesNothing) {
  commands.OnStandardSizeCommand(true, -1, -1);
  commands.OnSameGroupCommand(true, -1, -1);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_EQ(Shape("a").SizeWidth(), 90);
}

TEST_F(CommandsTest, ValueRequestIsAnsweredByTheDockerAndRunsNamed) {
  FakeDocker& panel = ShowDocker();
  panel.answer = PanelValues(3, 0.2, 0, 0, 90, 54, 0);
  commands.OnStandardSizeCommand(false, -1, -1);
  EXPECT_EQ(panel.codes, std::vector<UINT>{KxChannelCommand::StandardSize});
  EXPECT_NEAR(Shape("b").SizeWidth(), 90, 1e-9);
  EXPECT_NEAR(Shape("b").SizeHeight(), 54, 1e-9);
  // One named run: one command group, one undo step.
  EXPECT_EQ(host.counters().groupsBegun, 1);
  EXPECT_TRUE(Logged("开始命令组: 统一尺寸"));
  // A successful standard size reports its size back as the finished size.
  ASSERT_EQ(panel.frames.size(), 1u);
  EXPECT_EQ(panel.frames[0].typeName, "FinalSize");
  EXPECT_EQ(panel.frames[0].values.finalwidth(), 90);
  EXPECT_EQ(panel.frames[0].values.finalheight(), 54);
  EXPECT_EQ(panel.frames[0].values.bleedwidth(), -1);
  EXPECT_EQ(panel.frames[0].values.bleedtype(), -1);
}

TEST_F(CommandsTest, AnAnswerThatAsksAgainIsNotAskedAbout) {
  FakeDocker& panel = ShowDocker();
  panel.answer = PanelValues(-1, -1, -1, -1, -1, -1, -1);
  commands.OnStandardBorderCommand(true, -1, -1);
  commands.OnBleedLineCommand(true, -1, -1, -1, -1);
  EXPECT_EQ(panel.codes, (std::vector<UINT>{KxChannelCommand::StandardBorder, KxChannelCommand::BleedLine}));
  EXPECT_EQ(host.counters().groupsBegun, 0);
}

TEST_F(CommandsTest, SomeValuesGivenRunWithThem) {
  Select({"a"});
  commands.OnBleedLineCommand(true, 3, -1, -1, -1);
  EXPECT_EQ(document.MasterPage().GuidesLayer().Shapes().Count(), 4);
}

TEST_F(CommandsTest, ResultBoxesFollowTheStatus) {
  dialogs.ExpectMessageBox(L"警告", L"", IDOK);
  dialogs.ExpectMessageBox(L"错误", L"", IDOK);
  // Status 1: the check's warning.
  commands.OnDuplicateHoriCommand(true);
  // Status 5: a host error in the run.
  Select({"a"});
  host.faults().failOn("ShapeRange.Duplicate");
  commands.OnDuplicateVertCommand(true);
  host.faults().reset();
  // Status 4: the bleed dialog cancelled; no box.
  WhenShown("KxBleedDialog", [](QWidget* dialog) { Click(dialog, "btn_Cancel"); });
  commands.OnBleedLineCommand(true, 0.5, 0, 0, 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"警告|水平复制: 请选择需要复制的物件.", "错误|执行时发生未知异常"}));
  EXPECT_NE(Log().find("执行时发生未知异常\n宿主调用失败 0x80004005 Unspecified error\n"), std::string::npos) << Log();
  EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(CommandsTest, AskToGroupAnsweredNoEndsTheCommand) {
  Open(PageJson(Rect("loose", 0, 0, 50, 50)));
  dialogs.ExpectMessageBox(L"警告", L"是否执行\"自动群组\"", IDNO);
  commands.OnStandardSizeCommand(true, 90, 54);
  EXPECT_EQ(Shape("loose").SizeWidth(), 50);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CommandsTest, AutoGroupReportsTheFinishedSize) {
  FakeDocker& panel = ShowDocker();
  Open(PageJson(Rect("a", 0, 0, 90, 54) + "," + Rect("b", 100, 0, 130, 20)));
  commands.OnAutoGroupCommand(true);
  double width = 0, height = 0;
  facade->FinalSize(width, height);
  EXPECT_EQ(width, 90);
  EXPECT_EQ(height, 54);
  ASSERT_EQ(panel.frames.size(), 1u);
  EXPECT_EQ(panel.frames[0].values.finalwidth(), 90);

  // Nothing left on the active layer: the facade keeps its size, the docker gets 0 x 0.
  facade->SetBleedOptions(1, 0.2, 50, 40);
  Open(PageJson(R"({"type":9,"guide":[5,5,0]})"));
  commands.OnAutoGroupCommand(true);
  facade->FinalSize(width, height);
  EXPECT_EQ(width, 50);
  ASSERT_EQ(panel.frames.size(), 2u);
  EXPECT_EQ(panel.frames[1].values.finalwidth(), 0);
  EXPECT_EQ(panel.frames[1].values.finalheight(), 0);
}

TEST_F(CommandsTest, StandardSizeDialogRunsWithTheConfirmedSize) {
  FakeDocker& panel = ShowDocker();
  WhenShown("KxStandardSizeDialog", [](QWidget* dialog) {
    SetSpinBox(dialog, "dsb_Width", 60);
    SetSpinBox(dialog, "dsb_Height", 40);
    Click(dialog, "btn_OK");
  });
  commands.OnStandardSizeDialogCommand();
  EXPECT_NEAR(Shape("a").SizeWidth(), 60, 1e-9);
  EXPECT_TRUE(panel.frames.empty());
}

TEST_F(CommandsTest, PagingReportsWhetherItsActionSucceeded) {
  // A plain single page: smart paging hands over to the hidden docker, which does nothing.
  EXPECT_FALSE(commands.OnPagingCommand(true, true));
  // Reverse paging asks for the faces; cancelled, it changes nothing.
  WhenShown("KxReversePagingDialog", [](QWidget* dialog) { dialog->close(); });
  EXPECT_FALSE(commands.OnPagingCommand(true, false));
  EXPECT_TRUE(commands.OnAutoPagingCommand(3));
  EXPECT_EQ(document.Pages().Item(1).Name(), L"正面");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CommandsTest, QuickSizeRestoresTheSettingsWhenTheResizeFails) {
  Open(PageJson(GroupedCards(), R"(,"unit":1,"referencePoint":5,"editAcrossLayers":0)"));
  facade->SetQuickSizes({{92, 56}});
  Select({"a"});
  host.faults().failOn("ShapeRange.SizeWidth=");
  EXPECT_THROW(RunQuickSizeCommand(L"Size1"), kx::HostError);
  EXPECT_EQ(document.Unit(), 1);
  EXPECT_EQ(document.ReferencePoint(), 5);
  EXPECT_EQ(document.EditAcrossLayers(), VARIANT_FALSE);
}

TEST_F(CommandsTest, AutoBleedDialogOpensWithThePagesFinishedSize) {
  // Without Ctrl nothing is read from the facade: the dialog opens with the
  // page's largest piece as the finished size, and Cancel ends the command.
  double shownWidth = 0, shownHeight = 0;
  WhenShown("KxBleedDialog", [&](QWidget* dialog) {
    facade->FinalSize(shownWidth, shownHeight);
    Click(dialog, "btn_Cancel");
  });
  const std::string before = Dump();
  commands.OnAutoBleedDialogCommand();
  EXPECT_EQ(shownWidth, 90);
  EXPECT_EQ(shownHeight, 54);
  EXPECT_EQ(host.counters().groupsBegun, 0);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Boxes().empty());

  // Confirmed: always a named run.
  WhenShown("KxBleedDialog", [](QWidget* dialog) {
    SetSpinBox(dialog, "dsb_BleedWidth", 3);
    Click(dialog, "btn_OK");
  });
  commands.OnAutoBleedDialogCommand();
  EXPECT_TRUE(Logged("开始命令组: 自动出血"));
}

// Each handler's record: whether the preprocess command runs first and
// whether loose shapes make the run ask to group them.
TEST_F(CommandsTest, HandlersSetPreprocessFirstAndAskToGroupAsTheirRunNeeds) {
  struct Case {
    const char* handler;
    std::function<void(KxCommandHandlers&)> call;
    bool preprocessFirst;
    bool askGroup;
  };
  const Case cases[] = {
      {"smart process", [](KxCommandHandlers& c) { c.OnSmartProcessCommand(true); }, true, false},
      {"auto group", [](KxCommandHandlers& c) { c.OnAutoGroupCommand(true); }, true, false},
      {"same group", [](KxCommandHandlers& c) { c.OnSameGroupCommand(true, 90, 54); }, true, false},
      {"auto bleed", [](KxCommandHandlers& c) { c.OnAutoBleedCommand(true, 3, 0.2, 90, 54, 0); }, true, true},
      {"bleed line", [](KxCommandHandlers& c) { c.OnBleedLineCommand(true, 3, -1, -1, -1); }, false, true},
      {"standard size", [](KxCommandHandlers& c) { c.OnStandardSizeCommand(true, 90, 54); }, true, true},
      {"standard border", [](KxCommandHandlers& c) { c.OnStandardBorderCommand(true, 80, 50); }, true, false},
      {"duplicate across", [](KxCommandHandlers& c) { c.OnDuplicateHoriCommand(true); }, false, false},
      {"duplicate down", [](KxCommandHandlers& c) { c.OnDuplicateVertCommand(true); }, false, false},
      {"rotate", [](KxCommandHandlers& c) { c.OnRotateAngleCommand(true); }, false, false},
  };
  const std::string question = "警告|发现页面有未分组物件, 是否执行\"自动群组\"?";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // Loose shapes: only an asking run puts the question (answered No by default).
    Open(PageJson(Rect("loose", 10, 10, 100, 64), R"(,"selection":["loose"])"));
    size_t boxesBefore = Boxes().size();
    c.call(commands);
    const std::vector<std::string> boxes = Boxes();
    const bool asked = std::count(boxes.begin() + boxesBefore, boxes.end(), question) > 0;
    EXPECT_EQ(asked, c.askGroup);

    // Grouped pieces pass every check; the preprocess run shows in the log.
    Open(PageJson(GroupedCards()));
    Select({"a"});
    ClearLog();
    c.call(commands);
    EXPECT_EQ(Logged("开始执行\"预处理\"..."), c.preprocessFirst);
  }
}

}  // namespace
