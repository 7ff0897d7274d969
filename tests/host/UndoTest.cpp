// Command groups and undo.
#include "HostTestSupport.h"

#include "kxhost/Model.h"

using namespace hosttest;

TEST(Undo, RestoresContentButNotUnitReferencePointOrSelection) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a");
  doc.ClearSelection();
  std::string before = standin::dumpCanonical(doc);
  doc.BeginCommandGroup(L"run");
  doc.SetUnit(kxhost::UnitInch);
  doc.SetReferencePoint(5);
  a.Move(1, 1);
  a.Delete();
  auto added = doc.ActiveLayer().CreateRectangle(0, 0, 1, 1);
  added.CreateSelection();
  LONG addedId = added.StaticID();
  auto page2 = doc.AddPages(1);
  doc.EndCommandGroup();
  EXPECT_EQ(host.undoDepth(doc), 1);

  doc.Undo(1);
  EXPECT_EQ(doc.Unit(), kxhost::UnitInch);
  EXPECT_EQ(doc.ReferencePoint(), 5);
  EXPECT_EQ(doc.Pages().Count(), 1);
  // The deleted shape is back under the same reference; the created one is stale.
  EXPECT_EQ(a.StaticID(), doc.byLabel("a").StaticID());
  EXPECT_EQ(ErrorOf([&] { added.Type(); }), E_FAIL);
  EXPECT_EQ(ErrorOf([&] { page2.Index(); }), E_FAIL);
  // The selection is not undone; ids that no longer exist drop out of it.
  EXPECT_EQ(doc.SelectionRange().Count(), 0);
  doc.SetUnit(kxhost::UnitMillimeter);
  doc.SetReferencePoint(9);
  EXPECT_EQ(At(standin::dumpCanonical(doc), "/pages"), At(before, "/pages"));
  // Ids are never reused.
  EXPECT_GT(doc.ActiveLayer().CreateRectangle(0, 0, 1, 1).StaticID(), addedId);
  EXPECT_EQ(ErrorOf([&] { added.Type(); }), E_FAIL);
}

TEST(Undo, AnEmptyGroupIsStillOneStep) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a");
  a.Move(10, 0);  // the user's previous edit
  doc.BeginCommandGroup(L"cancelled");
  doc.EndCommandGroup();
  doc.Undo(1);  // takes back the empty group only
  EXPECT_DOUBLE_EQ(a.LeftX(), 10);
  doc.Undo(1);
  EXPECT_DOUBLE_EQ(a.LeftX(), 0);
  doc.Undo(1);  // nothing left: a no-op, counted
  EXPECT_EQ(host.counters().undosOfNothing, 1);
  EXPECT_EQ(ErrorOf([&] { doc.EndCommandGroup(); }), E_FAIL);
}

TEST(Undo, NestedGroupsFoldAndUndoStaysInsideTheOpenGroup) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a");
  a.Move(1, 0);
  doc.BeginCommandGroup(L"outer");
  a.Move(1, 0);
  doc.BeginCommandGroup(L"inner");
  a.Move(1, 0);
  doc.EndCommandGroup();
  doc.Undo(1);  // only the inner step
  EXPECT_DOUBLE_EQ(a.LeftX(), 2);
  EXPECT_EQ(ErrorOf([&] { doc.Undo(1); }), E_FAIL);  // older steps lie outside the open group
  a.Move(5, 0);
  doc.EndCommandGroup();
  EXPECT_EQ(host.undoDepth(doc), 2);
  doc.Undo(1);
  EXPECT_DOUBLE_EQ(a.LeftX(), 1);
  EXPECT_EQ(host.counters().groupsBegun, 2);
  EXPECT_EQ(host.counters().groupsEnded, 2);
}

TEST(Undo, PagesAddedAndDeletedComeBack) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  doc.AddPagesEx(2, 100, 50);
  doc.Pages().Item(1).Delete();
  EXPECT_EQ(doc.Pages().Count(), 2);
  doc.Undo(2);
  ASSERT_EQ(doc.Pages().Count(), 1);
  EXPECT_EQ(doc.Pages().Item(1).Name(), L"正面");
}

// Shapes already in the document that a group's calls take out and put back
// (an ungrouped group's members) are not new to the group: their changes come
// back on undo, whatever happens to them after.
TEST(Undo, AGroupPutsBackTheMembersItUngroupedAndChanged) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  doc.ClearSelection();
  std::string before = standin::dumpCanonical(doc);
  doc.BeginCommandGroup(L"run");
  doc.byLabel("grp").Ungroup();
  auto m = doc.byLabel("m");
  m.Move(5, 5);
  m.Fill().ApplyNoFill();
  auto copy = m.Duplicate(1, 1);
  copy.Move(2, 2);
  m.Delete();
  doc.EndCommandGroup();
  doc.Undo(1);
  EXPECT_EQ(standin::dumpCanonical(doc), before);
}

// A copy and the undo history share a shape's fill, outline, text and paths until
// one of them changes: a change to one is seen nowhere else.
TEST(Undo, ACopyAndTheHistoryKeepTheirOwnFillOutlineTextAndPaths) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  doc.ClearSelection();
  auto a = doc.byLabel("a");
  auto txt = doc.byLabel("txt");
  std::string before = standin::dumpCanonical(doc);
  auto m = doc.byLabel("m");
  auto copy = a.Duplicate(0, 0);
  auto textCopy = txt.Duplicate(0, 0);
  auto curveCopy = m.Duplicate(0, 0);
  std::string copied = standin::dumpCanonical(doc);
  // Copies lose the fixture labels; the originals keep them.
  EXPECT_EQ(doc.byLabel("a").StaticID(), a.StaticID());
  EXPECT_EQ(doc.byLabel("m").StaticID(), m.StaticID());
  auto added = curveCopy.Curve().CreateSubPath(50, 50);
  added.AppendLineSegment(60, 50);
  added.SetClosed(VARIANT_TRUE);
  ASSERT_EQ(kxhost::model::shapeOf(curveCopy)->paths->size(), 2u);
  EXPECT_EQ(kxhost::model::shapeOf(m)->paths->size(), 1u);
  copy.Fill().UniformColor().CMYKAssign(10, 20, 30, 40);
  copy.Outline().Color().SetCMYKBlack(50);
  copy.Outline().SetWidth(1);
  textCopy.Text().Story().SetText(L"副本");
  a.Fill().UniformColor().SetCMYKCyan(5);
  EXPECT_EQ(a.Fill().UniformColor().CMYKCyan(), 5);
  EXPECT_EQ(a.Fill().UniformColor().CMYKYellow(), 0);
  EXPECT_EQ(copy.Fill().UniformColor().CMYKCyan(), 10);
  EXPECT_EQ(a.Outline().Color().Type(), 5);
  EXPECT_DOUBLE_EQ(a.Outline().Width(), 0.2);
  EXPECT_EQ(txt.Text().Story().Text(), L"名片");
  doc.Undo(8);
  EXPECT_EQ(kxhost::model::shapeOf(curveCopy)->paths->size(), 1u);
  EXPECT_EQ(standin::dumpCanonical(doc), copied);
  doc.Undo(3);
  EXPECT_EQ(standin::dumpCanonical(doc), before);
}
