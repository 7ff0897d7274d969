// The preflight commands: the window toggle and its labels, the check handed
// to the window, locating and repairing listed shapes, and the automatic loop.
#include "ActionTestSupport.h"

#include <KxCommandHandlers.h>
#include <KxPreflightLabels.h>
#include <KxPreflightReport.h>
#include <kxhost/Fill.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <windows/KxPreflightWindow.h>

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The same fill and outline tail the action tests use; the RGB fill is what each check reports.
const char* const kRgbFill = R"(,"fill":{"uniform":{"rgb":[200,10,10]}},"outline":{"type":0})";

// Grouped already, so that the check's grouping changes nothing.
std::string GroupedRgbCards() {
  // Two cards, each a rectangle alone in its own group, so a check of this page reports two
  // objects.
  return R"({"type":7,"members":[)" + Rect("a", 10, 10, 40, 30, kRgbFill) + R"(]},{"type":7,"members":[)" +
         Rect("b", 50, 10, 80, 30, kRgbFill) + "]}";
}

// Every test starts from the two grouped cards; some reopen other documents partway through.
class PreflightCommandsTest : public ActionTest {
 protected:
  PreflightCommandsTest() { Open(PageJson(GroupedRgbCards())); }

  // Checks run and repairs run, counted by their command groups.
  int Groups(const wchar_t* name) {
    // Counts journal entries of Document.BeginCommandGroup whose argument is the quoted name; each
    // match adds 1 through the bool-to-int conversion.
    int count = 0;
    for (const auto& entry : host.journal().byName("Document.BeginCommandGroup"))
      count += entry.arguments == L"\"" + std::wstring(name) + L"\"";
    return count;
  }

  // Reference into the shared context; valid because the base class has set up the context before
  // members are initialised.
  KxCommandHandlers& commands = *context->commandLayer;
};

TEST_F(PreflightCommandsTest, LabelsOfVersionsAndPages) {
  // Version 14 labels as X4 and 105 as 10, while 16 and 17 label as their own numbers.
  struct Row {
    long version;
    const wchar_t* label;
  } rows[] = {{14, L"X4"}, {105, L"10"}, {16, L"16"}, {17, L"17"}};
  for (const Row& row : rows) EXPECT_EQ(KxPreflightVersionLabel(row.version), row.label) << row.version;

  // The "%s" in a page name checks that page names are copied, not used as format strings.
  Open(R"({"format":"kx-standin-document","version":1,"pages":[{"name":"正面"},{"name":"背面"},{"name":"%s 3"}]})");
  // Labels are "index:name", with pages counted from 1.
  EXPECT_EQ(KxPreflightPageLabels(document), (std::vector<std::wstring>{L"1:正面", L"2:背面", L"3:%s 3"}));
  // A long name is cut; the label still starts with its number and fits 99 characters.
  document.ActivePage().SetName(std::wstring(300, L'页'));
  const std::wstring cut = KxPreflightPageLabels(document)[0];
  EXPECT_EQ(cut.size(), 99u);
  EXPECT_EQ(cut.substr(0, 3), L"1:页");
}

TEST_F(PreflightCommandsTest, ToggleShowsTheWindowCheckedAndHidesItWithoutGates) {
  commands.TogglePreflightWindow();
  ASSERT_TRUE(facade->IsPreflightWindowVisible());
  KxPreflightWindow* window = facade->GetPreflightWindow();
  // The window's page drop-down, found by its object name.
  auto* pages = window->findChild<QComboBox*>("ddl_selectPage");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->itemText(0), QString::fromUtf8("所有页"));
  // The only page has no name, so its label is the bare "1:" after the all-pages entry.
  EXPECT_EQ(pages->itemText(1), QString::fromUtf8("1:"));
  // Showing the window runs a check and hands its report to the window; Log() is printed if none
  // arrived.
  ASSERT_NE(window->GetReport(), nullptr) << Log();
  EXPECT_EQ(window->GetReport()->GetTrapObjects().size(), 2u);
  // Exactly one named command group: showing ran one check.
  EXPECT_EQ(Groups(L"印前检查"), 1);

  // Hiding asks no gate, even without a user.
  facade->LogOut();
  commands.TogglePreflightWindow();
  EXPECT_FALSE(facade->IsPreflightWindowVisible());
  // No message box was shown while hiding.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PreflightCommandsTest, RolledBackCheckHandsNothingToTheWindow) {
  commands.TogglePreflightWindow();
  KxPreflightWindow* window = facade->GetPreflightWindow();
  const KxPreflightReport* first = window->GetReport();
  ASSERT_NE(first, nullptr);
  // The error box must appear with this title and text and is answered with IDOK.
  dialogs.ExpectMessageBox(L"错误", L"执行时发生未知异常", IDOK);
  // Makes Fill.Type fail from its first call with E_FAIL, so the check run below fails.
  host.faults().failOn("Fill.Type", 1, E_FAIL, true);
  commands.RunPreflightCheck(L"所有页");
  host.faults().reset();
  // The same pointer: the failed run's report never replaced the one from the good check.
  EXPECT_EQ(window->GetReport(), first) << "the last good result stays";
  EXPECT_EQ(host.containerEditDepth(document), 0);
  // Zero pending: the expected error box was shown.
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);

  // A check without a user or with an update pending asks nothing and runs nothing.
  facade->LogOut();
  // Count taken before the call, so an unchanged count shows no check started.
  const int before = Groups(L"印前检查");
  commands.RunPreflightCheck(L"所有页");
  EXPECT_EQ(Groups(L"印前检查"), before);
}

TEST_F(PreflightCommandsTest, LocatingSelectsTheShapeOnItsPageOrDropsADeletedOne) {
  KxPreflightReport report;
  report.AddTrap(document.ActivePage(), Shape("b"), {}, 14);
  KxTrapObject* object = report.GetTrapObjects()[0];
  // 1 means the shape was found and selected.
  EXPECT_EQ(commands.LocatePreflightObject(object), 1);
  EXPECT_EQ(Shape("b").Selected(), VARIANT_TRUE);
  // Selecting is followed by one zoom to the selection.
  EXPECT_EQ(host.counters().zoomToSelection, 1);

  Shape("b").Delete();
  // A deleted shape returns 0 and clears the object's shape and page, so the next call has nothing
  // left to find.
  EXPECT_EQ(commands.LocatePreflightObject(object), 0);
  EXPECT_TRUE(object->GetShape().IsNull());
  EXPECT_TRUE(object->GetPage().IsNull());
  EXPECT_EQ(commands.LocatePreflightObject(object), 1) << "an object holding nothing is located trivially";
  // A null object returns 0, unlike an empty one, which returns 1.
  EXPECT_EQ(commands.LocatePreflightObject(nullptr), 0);
}

TEST_F(PreflightCommandsTest, FixingOneObjectOrAllOfAType) {
  KxPreflightReport report;
  kxhost::Page page = document.ActivePage();
  report.AddTrap(page, Shape("a"), {}, 14);
  report.AddTrap(page, Shape("b"), {}, 14);
  // Both shapes were added with type 14, so they share this one item; the call with a null object
  // below relies on that.
  KxTrapItem* item = report.GetTrapItems()[0];

  // With an object given, only that object is repaired, inside one repair command group.
  EXPECT_EQ(commands.FixPreflightObject(item, report.GetTrapObjects()[0]), 1);
  EXPECT_EQ(Shape("a").Fill().UniformColor().Type(), 2);
  // b keeps its colour type 5: it was not touched.
  EXPECT_EQ(Shape("b").Fill().UniformColor().Type(), 5);
  EXPECT_EQ(Groups(L"印前修复"), 1);

  // With a null object every object under the item is repaired, which now reaches b.
  EXPECT_EQ(commands.FixPreflightObject(item, nullptr), 1) << "every object under the item";
  EXPECT_EQ(Shape("b").Fill().UniformColor().Type(), 2);

  // A null item returns 0.
  EXPECT_EQ(commands.FixPreflightObject(nullptr, nullptr), 0);
  EXPECT_EQ(commands.PreflightFix(nullptr, 0), 1) << "a null report is an empty one";

  // Type 0 names no problem: the repair run has nothing to do and succeeds.
  Open(PageJson(GroupedRgbCards()));
  KxPreflightReport none;
  none.AddTrap(document.ActivePage(), Shape("a"), {}, 0);
  const std::string before = Dump();
  EXPECT_EQ(commands.FixPreflightObject(none.GetTrapItems()[0], none.GetTrapObjects()[0]), 1);
  EXPECT_EQ(commands.FixPreflightObject(none.GetTrapItems()[0], nullptr), 1);
  // Both calls succeeded and the document is unchanged.
  EXPECT_EQ(Dump(), before);
}

TEST_F(PreflightCommandsTest, RepairingADeletedShapeRepairsNothing) {
  KxPreflightReport report;
  report.AddTrap(document.ActivePage(), Shape("a"), {}, 14);
  report.AddTrap(document.ActivePage(), Shape("b"), {}, 14);
  Shape("b").Delete();
  const std::string before = Dump();
  // 0 as soon as one listed shape is gone, and no repair group is opened, so even "a", still
  // present, is left as it was.
  EXPECT_EQ(commands.PreflightFix(&report, 0), 0);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Groups(L"印前修复"), 0);
}

TEST_F(PreflightCommandsTest, AutomaticLoopOnACleanAndANeverCleanDocument) {
  // The grouped rectangle has no outline and no fill, so the first check finds nothing and the
  // loop ends without a repair.
  Open(PageJson(R"({"type":7,"members":[)" + Rect("clean", 0, 0, 10, 10, R"(,"outline":{"type":0})") + "]}"));
  commands.OnAutoPreflightCommand();
  EXPECT_EQ(Groups(L"印前检查"), 1);
  EXPECT_EQ(Groups(L"印前修复"), 0);

  // Text for a plain user is repaired by the loop (option 1).
  Open(PageJson(R"({"type":7,"members":[{"label":"t","type":6,"frame":[0,0,20,5],
                    "text":{"string":"a","font":"x","size":10}}]})"));
  // Cleared so the group counts below cover this loop alone.
  host.journal().clear();
  commands.OnAutoPreflightCommand();
  EXPECT_EQ(Shape("t").Type(), kxhost::ShapeCurve);
  // Check, repair, and a second check that finds nothing: two checks and one repair.
  EXPECT_EQ(Groups(L"印前检查"), 2);
  EXPECT_EQ(Groups(L"印前修复"), 1);

  // A repair that always fails: 7 checks, 6 repairs, each with its error box.
  Open(PageJson(R"({"type":7,"members":[)" +
                Rect("w", 0, 0, 10, 10, R"(,"fill":{"uniform":{"cmyk":[0,0,0,0]}},"overprintFill":true)") + "]}"));
  host.journal().clear();
  // Armed so every repair of the overprint fails.
  host.faults().failOn("Shape.OverprintFill=", 1, E_FAIL, true);
  for (int i = 0; i < 6; ++i) dialogs.ExpectMessageBox(L"错误", L"执行时发生未知异常", IDOK);
  commands.OnAutoPreflightCommand();
  host.faults().reset();
  // The loop stops after six failed repairs; the seventh check ends it without repairing.
  EXPECT_EQ(Groups(L"印前检查"), 7);
  EXPECT_EQ(Groups(L"印前修复"), 6);
  // Each of the six repairs showed its error box, and all were answered.
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);
}

}  // namespace
