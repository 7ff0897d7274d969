// The preflight report: items and objects linked both ways, removal, merge
// and copy, against shapes of the stand-in host.
#include "ActionTestSupport.h"

#include <KxAllocationCount.h>
#include <KxPreflightReport.h>
#include <kxhost/Page.h>
#include <kxhost/Layer.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Collects each item's type in list order, so a comparison checks the order as well as which types
// are present.
std::vector<int> Types(const std::vector<KxTrapItem*>& items) {
  std::vector<int> types;
  for (const KxTrapItem* item : items) types.push_back(item->GetType());
  return types;
}

// Collects each object's identifier in list order, for order-sensitive comparisons of object
// lists.
std::vector<int> Ids(const std::vector<KxTrapObject*>& objects) {
  std::vector<int> ids;
  for (const KxTrapObject* object : objects) ids.push_back(object->GetId());
  return ids;
}

// The fixture document has two pages, each with a guides layer first and then layer "L". Page 1
// holds "a" (type 1, with a container holding "in") and "b"; page 2 holds "c". The name "甲%s"
// contains a format sequence, and a later test expects it back unchanged.
class PreflightReportTest : public ::testing::Test {
 protected:
  PreflightReportTest() {
    document = host.openJson(R"({"format":"kx-standin-document","version":1,"name":"r.cdr","pages":[
      {"name":"正面","size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[
        {"label":"a","type":1,"name":"甲%s","box":[0,0,10,10],
         "container":{"shapes":[{"label":"in","type":2,"box":[1,1,5,5]}]}},
        {"label":"b","type":2,"box":[20,20,30,30]}]}]},
      {"name":"背面","size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[
        {"label":"c","type":1,"box":[0,0,10,10]}]}]}]})");
    // Host collections count from 1, so Item(1) is the first page "正面" and Item(2) is "背面".
    page1 = document.Pages().Item(1);
    page2 = document.Pages().Item(2);
  }

  standin::Host host;
  kxhost::Document document;
  kxhost::Page page1, page2;
};

// Each row builds a bare item from its type, with no report involved. Of the in-range types, only
// 3 and 20 are expected to be highlighted.
TEST_F(PreflightReportTest, NamesAndHighlightingOfTheTwentyTypes) {
  struct Row {
    int type;
    const wchar_t* name;  // null: no name
    bool highlighted;
  } rows[] = {
      {1, L"立体化物件", false},
      {2, L"滤镜(含透明度)", false},
      {3, L"OLE对象", true},
      {4, L"网格/底纹/图样填充", false},
      {5, L"下拉阴影及特殊效果", false},
      {6, L"8位调色板位图", false},
      {7, L"单色位图DPI小于1200", false},
      {8, L"RGB位图", false},
      {9, L"旋转角度位图", false},
      {10, L"位图DPI小于200", false},
      {11, L"位图DPI小于300", false},
      {12, L"位图DPI大于1200", false},
      {13, L"白色叠印填充", false},
      {14, L"RGB色", false},
      {15, L"专色", false},
      {16, L"特别色", false},
      {17, L"4色灰黑", false},
      {18, L"特殊边框", false},
      {19, L"小于0.05mm极细边框", false},
      {20, L"文字未转曲", true},
      // Outside 1 to 20: an item without a name and without highlighting.
      {0, nullptr, false},
      {21, nullptr, false},
      {-3, nullptr, false},
  };
  for (const Row& row : rows) {
    KxTrapItem item(row.type);
    EXPECT_EQ(item.GetType(), row.type);
    if (row.name) {
      // ASSERT leaves the whole test body and not just this row, so a null name for one type skips
      // every later row.
      ASSERT_NE(item.GetName(), nullptr) << row.type;
      EXPECT_EQ(std::wstring(item.GetName()), row.name) << row.type;
    } else {
      EXPECT_EQ(item.GetName(), nullptr) << row.type;
    }
    EXPECT_EQ(item.IsHighlighted(), row.highlighted) << row.type;
  }
}

// Shape "a" is added twice: first with types {5, 2} and one container, then with {2, 14} and no
// containers. The expected type order 5, 2, 14 is the order of first appearance, and the repeated
// 2 is not listed again.
TEST_F(PreflightReportTest, AddingTypesTwiceKeepsOneObjectAndTheLastContainers) {
  KxPreflightReport report(L"r.cdr");
  kxhost::Shape a = document.byLabel("a");
  KxContainerStack first{a.PowerClip()};
  report.AddTraps(page1, a, first, {5, 2});
  report.AddTraps(page1, a, {}, {2, 14});

  ASSERT_EQ(report.GetTrapObjects().size(), 1u);
  KxTrapObject* object = report.GetTrapObjects()[0];
  EXPECT_EQ(Types(object->GetTrapItems()), (std::vector<int>{5, 2, 14}));
  EXPECT_EQ(Types(report.GetTrapItems()), (std::vector<int>{5, 2, 14}));
  // Both directions of the link are checked: every item points back to the single object.
  for (KxTrapItem* item : report.GetTrapItems()) {
    EXPECT_EQ(item->GetObjects(), std::vector<KxTrapObject*>{object}) << item->GetType();
  }
  EXPECT_TRUE(object->GetContainers().empty()) << "the containers given last";
  // The object's identifier is the shape's StaticID, and its names come from the shape and the
  // page it was first added on.
  EXPECT_EQ(object->GetId(), a.StaticID());
  EXPECT_EQ(std::wstring(object->GetShapeName()), L"甲%s");
  EXPECT_EQ(std::wstring(object->GetPageName()), L"正面");
  EXPECT_EQ(std::wstring(report.GetName()), L"r.cdr");
}

TEST_F(PreflightReportTest, OneIdentifierIsOneObjectWhateverThePage) {
  KxPreflightReport report;
  kxhost::Shape a = document.byLabel("a");
  // Identity is the identifier alone. The second add, made through page 2, joins the existing
  // object.
  report.AddTrap(page1, a, {}, 14);
  // The same shape reached a second time, through another page's reference.
  report.AddTrap(page2, a, {}, 15);
  ASSERT_EQ(report.GetTrapObjects().size(), 1u);
  EXPECT_EQ(std::wstring(report.GetTrapObjects()[0]->GetPageName()), L"正面") << "the first page stays";
  // sameObject compares host object identity, so the stored page is the very page passed first.
  EXPECT_TRUE(report.GetTrapObjects()[0]->GetPage().sameObject(page1));
}

// Removal in three steps: a type the object lacks, an object's only type, then type 0 for every
// type of "a". Items stay in the report with empty object lists, but a copy drops them.
TEST_F(PreflightReportTest, RemovingTypesAndObjects) {
  KxPreflightReport report;
  kxhost::Shape a = document.byLabel("a"), b = document.byLabel("b");
  report.AddTraps(page1, a, {}, {14, 17});
  report.AddTraps(page1, b, {}, {14});

  report.RemoveTrap(a.StaticID(), 5);  // a type the object does not have
  EXPECT_EQ(Types(report.GetTrapObjects()[0]->GetTrapItems()), (std::vector<int>{14, 17}));

  report.RemoveTrap(b.StaticID(), 14);  // its last type destroys the object
  EXPECT_EQ(Ids(report.GetTrapObjects()), (std::vector<int>{a.StaticID()}));

  report.RemoveTrap(a.StaticID(), 0);  // all types
  EXPECT_TRUE(report.GetTrapObjects().empty());
  EXPECT_EQ(Types(report.GetTrapItems()), (std::vector<int>{14, 17})) << "items stay";
  for (KxTrapItem* item : report.GetTrapItems()) EXPECT_TRUE(item->GetObjects().empty());

  // A report built without a name is copied here, so the copy's name must also be null.
  KxPreflightReport copy(report);
  EXPECT_TRUE(copy.GetTrapItems().empty()) << "a copy lists no empty item";
  EXPECT_EQ(copy.GetName(), nullptr) << "no name copies as no name";
}

// The copy keeps objects in first-added order (c, a, b) but lists each object's types in ascending
// order, so a's {20, 3, 14} becomes {3, 14, 20}. The copy's item list follows that walk: 19 from
// c, then 3, 14, 20 from a, then b's sorted {2, 14} adds only 2, because 14 is already listed.
TEST_F(PreflightReportTest, CopyListsEachObjectsTypesAscending) {
  KxPreflightReport report(L"doc");
  kxhost::Shape a = document.byLabel("a"), b = document.byLabel("b"), c = document.byLabel("c");
  report.AddTraps(page2, c, {}, {19});
  report.AddTraps(page1, a, {a.PowerClip()}, {20, 3, 14});
  report.AddTraps(page1, b, {}, {14, 2});

  KxPreflightReport copy(report);
  EXPECT_EQ(std::wstring(copy.GetName()), L"doc");
  EXPECT_EQ(Ids(copy.GetTrapObjects()), (std::vector<int>{c.StaticID(), a.StaticID(), b.StaticID()}));
  EXPECT_EQ(Types(copy.GetTrapObjects()[1]->GetTrapItems()), (std::vector<int>{3, 14, 20}));
  EXPECT_EQ(Types(copy.GetTrapItems()), (std::vector<int>{19, 3, 14, 20, 2}));
  ASSERT_EQ(copy.GetTrapObjects()[1]->GetContainers().size(), 1u);
  // Containers are carried over as the same host objects, while the report objects themselves are
  // new, as the next check shows.
  EXPECT_TRUE(copy.GetTrapObjects()[1]->GetContainers()[0].sameObject(a.PowerClip()));
  EXPECT_NE(copy.GetTrapObjects()[1], report.GetTrapObjects()[1]) << "new objects";
  // Independent of the original.
  report.RemoveTrap(a.StaticID(), 0);
  // Removing every type of "a" from the original leaves the copy with all three objects.
  EXPECT_EQ(copy.GetTrapObjects().size(), 3u);
}

// An empty type list still creates the object and stores its containers, yet it adds no item.
TEST_F(PreflightReportTest, EmptyTypeListStillRegistersTheObject) {
  KxPreflightReport report;
  kxhost::Shape a = document.byLabel("a");
  report.AddTraps(page1, a, {a.PowerClip()}, {});
  ASSERT_EQ(report.GetTrapObjects().size(), 1u);
  EXPECT_TRUE(report.GetTrapItems().empty());
  EXPECT_EQ(report.GetTrapObjects()[0]->GetContainers().size(), 1u);
}

// Deleting "b" makes any later read of that shape raise the host error. Copy and Merge both fail
// on it, and Merge keeps what it took in before the failure: only the object of "a", which was
// added first.
TEST_F(PreflightReportTest, DeletedShapeMakesCopyAndMergeRaiseTheHostError) {
  KxPreflightReport report;
  kxhost::Shape b = document.byLabel("b");
  report.AddTrap(page1, document.byLabel("a"), {}, 14);
  report.AddTrap(page1, b, {}, 14);
  b.Delete();
  EXPECT_THROW(KxPreflightReport copy(report), kx::HostError);
  KxPreflightReport target;
  EXPECT_THROW(target.Merge(report), kx::HostError);
  // The report stays usable: what was merged before the failure is there.
  EXPECT_EQ(target.GetTrapObjects().size(), 1u);

  // Adding a deleted shape leaves the report as it was.
  KxPreflightReport fresh;
  // A failed add must leave neither the object nor the item 14 behind.
  EXPECT_THROW(fresh.AddTrap(page1, b, {}, 14), kx::HostError);
  EXPECT_TRUE(fresh.GetTrapObjects().empty());
  EXPECT_TRUE(fresh.GetTrapItems().empty());
}

TEST_F(PreflightReportTest, ThousandsOfShapesStayLinear) {
  // One shape reached many times under many identifiers would be quadratic
  // with list searches; the report indexes both.
  KxPreflightReport report;
  kxhost::Layer layer = page1.Layers().Item(2);
  std::vector<kxhost::Shape> shapes;
  // Positions repeat every 90 shapes, so shapes that share a position differ only by identifier.
  for (int i = 0; i < 1000; ++i) shapes.push_back(layer.CreateRectangle2(i % 90, i % 90, 1, 1));
  for (const auto& shape : shapes) report.AddTraps(page1, shape, {}, {14, 17});
  KxPreflightReport copy(report);
  EXPECT_EQ(copy.GetTrapObjects().size(), 1000u);
  // Item 14, listed first, links to all 1000 objects in the copy.
  EXPECT_EQ(copy.GetTrapItems()[0]->GetObjects().size(), 1000u);
}

// The check passes when the second half allocates less than 1.6 times the first. For example, with
// first = 1003 bytes, 1003 * 8 / 5 = 1604; multiplying before the integer division keeps the
// fraction.
TEST_F(PreflightReportTest, AddingObjectsCostsTheSameLateAsEarly) {
  // Each new object must not move all those before it: the second half of a
  // large report allocates about what the first half does, where moving the
  // list at each object would allocate three times as much.
  constexpr int kHalf = 12000;
  // Layer 1 is the guides layer, so Item(2) is layer "L".
  kxhost::Layer layer = page1.Layers().Item(2);
  std::vector<kxhost::Shape> shapes;
  // The shapes are created before either counter exists, so their own allocations are not counted.
  for (int i = 0; i < 2 * kHalf; ++i) shapes.push_back(layer.CreateRectangle2(i % 90, i % 90, 1, 1));
  KxPreflightReport report;
  std::size_t first = 0, second = 0;
  {
    // The byte count is read while the counter is still in scope, so it covers only the adds in
    // this block.
    kxtest::KxAllocationCount count;
    for (int i = 0; i < kHalf; ++i) report.AddTraps(page1, shapes[i], {}, {14});
    first = count.Bytes();
  }
  {
    kxtest::KxAllocationCount count;
    for (int i = kHalf; i < 2 * kHalf; ++i) report.AddTraps(page1, shapes[i], {}, {14});
    second = count.Bytes();
  }
  ASSERT_EQ(report.GetTrapObjects().size(), 2u * kHalf);
  EXPECT_LT(second, first * 8 / 5) << first << " bytes, then " << second;
}

}  // namespace
