#include "CoreTestSupport.h"

#include <KxCoreExports.h>
#include <KxHostUI.h>
#include <standin/Host.h>

#include <gtest/gtest.h>

namespace {

// Expected inside the arguments of the first Controls.AddCustomButton call; the test only searches
// for it as a substring.
const wchar_t* const kCategory = L"ab489730-8791-45d2-a825-b78bbe0d6a5d";

// Two workspaces with the second inactive, and two hidden bars: the core bar and the quick-size
// bar preloaded with existingButtons buttons whose ids run Old1..OldN, all captioned "old" with
// hint "old hint". A value of 0 leaves the quick bar empty.
standin::HostConfig BarsConfig(int existingButtons) {
  standin::HostConfig config;
  config.workspaces = {{L"Default", true}, {L"Brisken-Tulvane", false}};
  standin::CommandBarConfig quick{L"修改尺寸", false, {}};
  for (int i = 1; i <= existingButtons; ++i) {
    quick.controls.push_back({L"Old" + std::to_wstring(i), L"old", L"old hint"});
  }
  config.commandBars = {{L"Tulvane", false, {}}, quick};
  return config;
}

// A document in inches with the reference point bottom left and two shapes selected.
const char* const kTwoShapes = R"({"format": "kx-standin-document", "version": 1, "unit": 1, "referencePoint": 5,
  "editAcrossLayers": 0,
  "pages": [{"size": [210, 297], "layers": [{"kind": "guides", "name": "辅助线"}, {"name": "图层 1", "shapes": [
    {"label": "a", "type": 1, "box": [0, 0, 50, 30]},
    {"label": "b", "type": 2, "box": [60, 40, 100, 80]},
    {"label": "c", "type": 1, "box": [150, 150, 160, 160]}]}]}],
  "selection": ["a", "b"]})";

class HostUI : public ::testing::Test {
 protected:
  // Called once per test before anything else: it replaces the host and the context's application,
  // and allocates a facade seeded with the default sizes, which TearDown deletes.
  void Start(standin::HostConfig config) {
    host = std::make_unique<standin::Host>(config);
    context->application = host->application();
    facade = new TestFacade();
    facade->SetQuickSizes(TestFacade::Defaults());
    context->ui = facade;
  }
  // Clears the context's UI pointer after the delete so the context no longer refers to the freed
  // facade; without Start, facade is null and the delete does nothing.
  void TearDown() override {
    delete facade;
    context->ui = nullptr;
  }
  // Looks the bar up by name on every call, so counts reflect the host's current state.
  kxhost::Controls QuickBar() { return host->application().CommandBars().Item(L"修改尺寸").Controls(); }

  ContextScope context;
  std::unique_ptr<standin::Host> host;
  TestFacade* facade = nullptr;
};

}  // namespace

// With eight existing buttons, the six default sizes relabel buttons 1 to 6 in place and keep
// their Old ids, while 7 and 8 keep their old caption and hint. Each caption is width x height,
// e.g. 143.5 and 212 give 143.5x212, and it doubles as the second text.
TEST_F(HostUI, EightButtonsGetTheirFirstSixRelabelled) {
  Start(BarsConfig(8));
  context->SetupHostUI();

  EXPECT_EQ(host->activeWorkspace(), L"Brisken-Tulvane");
  kxhost::CommandBar core = host->application().CommandBars().Item(L"Tulvane");
  EXPECT_EQ(core.Visible(), VARIANT_TRUE);
  EXPECT_EQ(host->counters().commandBarCalls, 1);

  kxhost::Controls controls = QuickBar();
  ASSERT_EQ(controls.Count(), 8);
  const wchar_t* captions[] = {L"92x56", L"143.5x212", L"212x287", L"287x212", L"424x287", L"574x424"};
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(controls.Item(n).Caption(), captions[n - 1]);
    EXPECT_EQ(controls.Item(n).SecondText(), captions[n - 1]);
    EXPECT_EQ(controls.Item(n).CommandID(), L"Old" + std::to_wstring(n));
  }
  EXPECT_EQ(controls.Item(7).Caption(), L"old");
  EXPECT_EQ(controls.Item(8).SecondText(), L"old hint");

  // One registered command per size with ids Size1..Size6, so index 1 holds Size2.
  const auto commands = host->pluginCommands();
  ASSERT_EQ(commands.size(), 6u);
  EXPECT_EQ(commands[1].id, L"Size2");
  EXPECT_EQ(commands[1].caption, L"143.5x212");
  EXPECT_EQ(commands[1].secondText, L"143.5x212");
}

TEST_F(HostUI, TwoButtonsGetFourNewOnes) {
  Start(BarsConfig(2));
  context->SetupHostUI();
  kxhost::Controls controls = QuickBar();
  ASSERT_EQ(controls.Count(), 6);
  EXPECT_EQ(controls.Item(2).Caption(), L"143.5x212");
  for (int n = 3; n <= 6; ++n) {
    EXPECT_EQ(controls.Item(n).CommandID(), L"Size" + std::to_wstring(n));
    EXPECT_EQ(controls.Item(n).Caption(), L"");
  }
  EXPECT_EQ(host->journal().byName("Controls.AddCustomButton").size(), 4u);
  EXPECT_NE(host->journal().byName("Controls.AddCustomButton")[0].arguments.find(kCategory), std::wstring::npos);
}

// Each step of SetupHostUI stands alone: the workspace is already active, so no activation
// happens; the core bar is absent, so no command-bar call is made; and the injected failure on the
// third AddCustomButton call ends the button loop there.
TEST_F(HostUI, StepsAreSkippedOrEndedOnTheirOwn) {
  standin::HostConfig config = BarsConfig(0);
  config.workspaces = {{L"Brisken-Tulvane", true}};
  config.commandBars.erase(config.commandBars.begin());  // no "Tulvane"
  Start(config);
  host->faults().failOn("Controls.AddCustomButton", 3);
  context->SetupHostUI();
  EXPECT_EQ(host->counters().workspaceActivations, 0);  // already active
  EXPECT_EQ(host->counters().commandBarCalls, 0);
  // The third button failed: the sizes before it stay registered and placed.
  EXPECT_EQ(QuickBar().Count(), 2);
  // Three commands against two placed buttons: the third size is registered before its button add
  // fails.
  EXPECT_EQ(host->pluginCommands().size(), 3u);
}

// Size3 is the third default, 212x287. The document starts in inches with reference point 5; the
// command resizes the two selected shapes as one range and then restores unit, reference point and
// edit-across-layers. The test switches to millimetres only to read sizes back, and unselected
// shape c stays 10 wide.
TEST_F(HostUI, QuickSizeCommandResizesTheSelectionAndRestoresSettings) {
  Start(BarsConfig(0));
  kxhost::Document document = host->openJson(kTwoShapes);
  EXPECT_EQ(OnOnPluginCommand(L"Size3"), 0);
  EXPECT_EQ(document.Unit(), kxhost::UnitInch);
  EXPECT_EQ(document.ReferencePoint(), 5);
  EXPECT_EQ(document.EditAcrossLayers(), VARIANT_FALSE);
  document.SetUnit(kxhost::UnitMillimeter);
  kxhost::ShapeRange selection = document.SelectionRange();
  EXPECT_NEAR(selection.SizeWidth(), 212, 1e-6);
  EXPECT_NEAR(selection.SizeHeight(), 287, 1e-6);
  EXPECT_NEAR(document.byLabel("c").SizeWidth(), 10, 1e-9);
}

// The failure is injected at the first height assignment on a ShapeRange. The export still returns
// 0, and the three settings read as they were before the command.
TEST_F(HostUI, AFailedQuickSizeResizeStillRestoresSettings) {
  Start(BarsConfig(0));
  kxhost::Document document = host->openJson(kTwoShapes);
  host->faults().failOn("ShapeRange.SizeHeight=", 1);
  EXPECT_EQ(OnOnPluginCommand(L"Size3"), 0);  // the error stays inside the export
  EXPECT_EQ(document.Unit(), kxhost::UnitInch);
  EXPECT_EQ(document.ReferencePoint(), 5);
  EXPECT_EQ(document.EditAcrossLayers(), VARIANT_FALSE);
}

// Three no-op paths: no document, a number past the six sizes (the unchanged unit-set counter
// shows no setting was touched), and an empty selection, after which shape a keeps its 50 mm
// width.
TEST_F(HostUI, QuickSizeCommandsThatDoNothing) {
  Start(BarsConfig(0));
  EXPECT_EQ(RunQuickSizeCommand(L"Size3"), 0);  // no document: quietly nothing
  kxhost::Document document = host->openJson(kTwoShapes);
  const long unitSets = host->counters().unitSets;
  EXPECT_EQ(RunQuickSizeCommand(L"Size7"), 0);
  EXPECT_EQ(host->counters().unitSets, unitSets);

  document.ClearSelection();
  EXPECT_EQ(RunQuickSizeCommand(L"Size1"), 0);
  EXPECT_EQ(document.Unit(), kxhost::UnitInch);
  EXPECT_EQ(document.ReferencePoint(), 5);
  document.SetUnit(kxhost::UnitMillimeter);
  EXPECT_NEAR(document.byLabel("a").SizeWidth(), 50, 1e-9);
}

// Enabling depends on a selection existing, not on the id: false without a document, true for any
// id once shapes are selected, false again after clearing.
TEST_F(HostUI, CommandsAreEnabledWhileSomethingIsSelected) {
  Start(BarsConfig(0));
  VARIANT_BOOL enabled = VARIANT_TRUE;
  OnOnUpdatePluginCommand(L"Size1", &enabled, nullptr);
  EXPECT_EQ(enabled, VARIANT_FALSE);
  kxhost::Document document = host->openJson(kTwoShapes);
  OnOnUpdatePluginCommand(L"Anything", &enabled, nullptr);
  EXPECT_EQ(enabled, VARIANT_TRUE);
  document.ClearSelection();
  OnOnUpdatePluginCommand(L"Size1", &enabled, nullptr);
  EXPECT_EQ(enabled, VARIANT_FALSE);
}

// Removal follows what was registered, not the facade's current count: eight sizes are registered,
// the facade then shrinks to two, and all eight commands are still removed.
TEST_F(HostUI, ShutDownRemovesEveryRegisteredCommand) {
  Start(BarsConfig(8));
  facade->SetQuickSizes({{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {70, 70}, {80, 80}});
  context->SetupHostUI();
  ASSERT_EQ(host->pluginCommands().size(), 8u);
  facade->SetQuickSizes({{10, 10}, {20, 20}});
  RemoveAllQuickSizeCommands();
  EXPECT_TRUE(host->pluginCommands().empty());
  EXPECT_EQ(host->journal().count("Application.RemovePluginCommand"), 8);
}
