// The preflight action: which pages and shapes a check walks, what a repair
// does with a report, progress, and a failing repair's rollback.
#include "ActionTestSupport.h"

#include <KxPluginContext.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <preflight/KxPreflightAction.h>

#include <gtest/gtest.h>

#include <sstream>

using Actions::KxPreflightActionParameter;

namespace {

// Fill and outline fields appended after a shape's own fields, starting with the comma; the red
// RGB uniform fill is what makes each rectangle appear in a check's report.
const char* const kRgbFill = R"(,"fill":{"uniform":{"rgb":[200,10,10]}},"outline":{"type":0})";

// A document of n pages named "P1".."Pn", each with one RGB rectangle "r<i>".
std::string Pages(int count) {
  // Pages(0) gives an empty "pages" array; the "name" field here is what a run reports as the
  // report's name.
  std::ostringstream json;
  json << R"({"format":"kx-standin-document","version":1,"name":"pages.cdr","pages":[)";
  for (int i = 1; i <= count; ++i) {
    // The comma goes before every page but the first, so Pages(3) yields P1,P2,P3 with no trailing
    // separator. The guides layer comes first, so each page's shape layer "L" is its second layer.
    json << (i > 1 ? "," : "") << R"({"name":"P)" << i
         << R"(","size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[)"
         << Rect("r" + std::to_string(i), 10, 10, 20, 20, kRgbFill) << "]}]}";
  }
  // Closes the pages array and the document object opened on the first line.
  json << "]}";
  return json.str();
}

// One entry per reported object, in report order. A page with two reported shapes would appear
// twice; with one shape per page the result equals the pages the walk visited.
std::vector<std::wstring> PageNames(const KxPreflightReport& report) {
  std::vector<std::wstring> names;
  for (const KxTrapObject* object : report.GetTrapObjects()) names.push_back(object->GetPageName());
  return names;
}

class PreflightActionTest : public ActionTest {
 protected:
  // The preflight action held by the shared context; the reference is only as valid as the
  // context.
  Actions::KxPreflightAction& action() { return *context->preflightAction; }

  // A named run without the preprocess and grouping steps around it.
  std::unique_ptr<KxPreflightActionParameter> Run(int mode, const wchar_t* selector,
                                                  const KxPreflightReport* toRepair = nullptr) {
    // The mode is a bit set of check and repair flags. The name is what the completion line in the
    // log quotes and what names the run's command group; a test below passes a null name for an
    // unnamed run.
    auto parameter = std::make_unique<KxPreflightActionParameter>(mode, context, document, L"印前检查", 0);
    parameter->SetPageSelector(selector);
    // A run without the check flag works only from the report it is handed, so the given report is
    // merged into the parameter's own report before Execute; the caller's report is taken by const
    // reference.
    if (toRepair) parameter->GetReport()->Merge(*toRepair);
    action().Execute(*parameter, 0);
    // The parameter is returned so tests can read its status, message and the report the run
    // filled.
    return parameter;
  }
};

TEST_F(PreflightActionTest, SelectorsChooseThePages) {
  Open(Pages(3));
  // A fresh parameter per run, so reports never accumulate between runs.
  auto all = Run(Actions::kxPreflightCheck, L"所有页");
  EXPECT_EQ(all->status, Actions::kxStatusSuccess);
  EXPECT_EQ(PageNames(*all->GetReport()), (std::vector<std::wstring>{L"P1", L"P2", L"P3"}));
  // The report takes the document's name ("pages.cdr" from the JSON), not a page's.
  EXPECT_EQ(std::wstring(all->GetReport()->GetName()), L"pages.cdr");
  EXPECT_TRUE(Logged("发现3个页面需要进行检查.")) << Log();
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(Logged("开始对第" + std::to_string(i) + "页[P" + std::to_string(i) + "]进行检查..."));
  // Layers are numbered with the guides layer counted, so "L" is logged as layer 2.
  EXPECT_TRUE(Logged("开始对第2图层[L]进行检查..."));
  EXPECT_TRUE(Logged("\"印前检查\"执行完成"));

  // Twelve pages so that two-digit indices and the index past the last page can be tried.
  Open(Pages(12));
  // Selectors read as "index:name". In these rows the leading index picks the page (12, and " +3"
  // with a space and a sign), index 0 or 13 picks nothing, text with no index picks nothing, and a
  // null selector picks nothing; in every row the run still succeeds.
  struct Row {
    const wchar_t* selector;
    std::vector<std::wstring> pages;
  } rows[] = {
      {L"12:P12", {L"P12"}}, {L"0:x", {}}, {L"13:x", {}}, {L" +3:P3", {L"P3"}}, {L"第一页", {}}, {nullptr, {}},
  };
  for (const Row& row : rows) {
    auto run = Run(Actions::kxPreflightCheck, row.selector);
    EXPECT_EQ(run->status, Actions::kxStatusSuccess);
    // The ternary avoids streaming a null wide-string pointer into the failure message.
    EXPECT_EQ(PageNames(*run->GetReport()), row.pages) << (row.selector ? "selector" : "no selector");
  }
}

TEST_F(PreflightActionTest, TheWalkGoesIntoGroupsContainersAndSymbols) {
  // Two groups nested around "deep", a rectangle "frame" whose container holds "inside", and an
  // instance "sym" of symbol "S", whose one shape is defined in the document's symbols table.
  Open(PageJson(
      std::string(R"({"type":7,"members":[{"type":7,"members":[)") + Rect("deep", 0, 0, 5, 5, kRgbFill) + R"(]}]},)" +
          Rect(
              "frame", 20, 20, 60, 60,
              std::string(kRgbFill) + R"(,"container":{"shapes":[)" + Rect("inside", 25, 25, 30, 30, kRgbFill) + "]}") +
          R"(,{"label":"sym","type":23,"symbol":"S","matrix":[1,0,0,1,70,70]})",
      R"(,"symbols":{"S":[{"type":2,"box":[0,0,5,5],"fill":{"uniform":{"rgb":[1,2,3]}}}]})"));
  auto run = Run(Actions::kxPreflightCheck, L"所有页");
  ASSERT_EQ(run->status, Actions::kxStatusSuccess) << Log();
  std::vector<KxTrapObject*> objects = run->GetReport()->GetTrapObjects();
  // Exactly four: deep, inside, frame and the symbol's shape. The groups themselves are not
  // reported.
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0]->GetId(), Shape("deep").StaticID()) << "only the rectangle of the nested groups";
  // Groups are walked into but are not recorded as containers.
  EXPECT_TRUE(objects[0]->GetContainers().empty());
  EXPECT_EQ(objects[1]->GetId(), Shape("inside").StaticID()) << "contents first, with their container";
  ASSERT_EQ(objects[1]->GetContainers().size(), 1u);
  // sameObject compares host object identity, so this holds only if the reported container is the
  // frame's own PowerClip.
  EXPECT_TRUE(objects[1]->GetContainers()[0].sameObject(Shape("frame").PowerClip()));
  EXPECT_EQ(objects[2]->GetId(), Shape("frame").StaticID()) << "then the frame, with the stack as before";
  EXPECT_TRUE(objects[2]->GetContainers().empty());
  // The symbol was replaced by the group of its shapes; the ellipse is what is reported.
  EXPECT_EQ(objects[3]->GetTrapItems()[0]->GetType(), 14);
  // The walk enters the container's edit mode to reach "inside"; depth 0 afterwards shows it was
  // left again.
  EXPECT_EQ(host.containerEditDepth(document), 0);
  // Accepts either outcome: the instance no longer found by its label, or the shape at index 3 of
  // the work layer being a group.
  EXPECT_TRUE(Shape("sym").IsNull() || WorkLayer().Shapes().Item(3).Type() == kxhost::ShapeGroup);
}

TEST_F(PreflightActionTest, ContainersOnAnotherPageThanTheActiveOne) {
  // The active page is 1 while the container sits on P2, so reaching "inside" needs a page switch
  // and a switch back.
  Open(R"({"format":"kx-standin-document","version":1,"activePage":1,"pages":[
    {"name":"P1","size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[]}]},
    {"name":"P2","size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[)" +
       Rect("frame", 20, 20, 60, 60, R"(,"container":{"shapes":[)" + Rect("inside", 25, 25, 30, 30, kRgbFill) + "]}") +
       "]}]}]}");
  auto run = Run(Actions::kxPreflightCheck, L"所有页");
  EXPECT_EQ(run->status, Actions::kxStatusSuccess) << Log();
  ASSERT_EQ(run->GetReport()->GetTrapObjects().size(), 1u);
  EXPECT_EQ(run->GetReport()->GetTrapObjects()[0]->GetId(), Shape("inside").StaticID());
  // The page active before the run is active again after it.
  EXPECT_EQ(document.ActivePage().Index(), 1) << "the user's page is active again";
  EXPECT_EQ(host.containerEditDepth(document), 0);
}

TEST_F(PreflightActionTest, CheckThenRepairInOneRunWithProgress) {
  Open(PageJson(Rect("a", 0, 0, 5, 5, kRgbFill) + "," + Rect("b", 10, 0, 15, 5, kRgbFill) + "," +
                Rect("c", 20, 0, 25, 5, kRgbFill) + "," + Rect("d", 30, 0, 35, 5, kRgbFill)));
  std::vector<int> progress;
  // Records every FixProgressChanged value the facade emits during the run.
  QObject::connect(facade, &IKxCorelDRAWUI::FixProgressChanged, [&](int value) { progress.push_back(value); });
  // Both flags in one mode: the check's report is repaired in the same run.
  auto run = Run(Actions::kxPreflightCheck | Actions::kxPreflightRepair, L"所有页");
  EXPECT_EQ(run->status, Actions::kxStatusSuccess);
  // One progress step per repaired object, counted from 1, for the four shapes.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
  // Each fill ends with colour type 2, the same type a single FixPreflightObject leaves in the
  // commands tests.
  for (const char* label : {"a", "b", "c", "d"}) EXPECT_EQ(Shape(label).Fill().UniformColor().Type(), 2) << label;
}

TEST_F(PreflightActionTest, RepairPassesEachTypeToItsItemAscending) {
  Open(PageJson(R"({"label":"b","type":5,"box":[10,10,35.4,35.4],"bitmap":{"mode":4,"dpi":100}},
                   {"label":"t","type":6,"frame":[0,50,20,55],"text":{"string":"a","font":"x","size":10}})"));
  KxPreflightReport report;
  kxhost::Page page = document.ActivePage();
  // AddTraps lists several problem types for one shape; they are given as 10 then 8, yet the
  // repair applies 8 first.
  report.AddTraps(page, Shape("b"), {}, {10, 8});
  report.AddTraps(page, Shape("t"), {}, {20, 99});  // a type outside 1 to 20 is skipped
  facade->LogOut();                                 // no plain user: text is converted
  // No selector: a repair-only run takes its shapes from the merged report alone.
  auto run = Run(Actions::kxPreflightRepair, nullptr, &report);
  EXPECT_EQ(run->status, Actions::kxStatusSuccess) << Log();
  // 8 first (colour mode, in place), then 10 rasterises the CMYK bitmap.
  const auto conversions = host.journal().byName("Shape.ConvertToBitmapEx");
  ASSERT_EQ(conversions.size(), 1u);
  // A single rasterisation whose first argument, the colour mode, is 5, not the 4 the bitmap was
  // opened with, so it ran on the result of type 8.
  EXPECT_EQ(conversions[0].arguments.substr(0, 1), L"5") << conversions[0].arguments;
  // The colour-mode step converts the bitmap itself exactly once.
  EXPECT_EQ(host.journal().count("Bitmap.ConvertTo"), 1);
  // Type 20 is still repaired although the out-of-range 99 was listed beside it.
  EXPECT_EQ(Shape("t").Type(), kxhost::ShapeCurve);
}

TEST_F(PreflightActionTest, FaultMidRepairRollsBackAndLeavesNoContainerEntered) {
  Open(PageJson(
      Rect("first", 0, 0, 5, 5, kRgbFill) + "," +
      Rect("frame", 20, 20, 60, 60, R"(,"container":{"shapes":[)" + Rect("inside", 25, 25, 30, 30, kRgbFill) + "]}")));
  // A check failing inside the container (the third layer name is the
  // container's) leaves it too, also when no undo takes the run back.
  host.journal().clear();
  // The journal was cleared just before, so the EnterEditMode count below covers this run alone.
  host.faults().failOn("Layer.Name", 3);
  // Built by hand because Run always passes a name; the null name gives the unnamed run the
  // comment above describes.
  KxPreflightActionParameter unnamed(Actions::kxPreflightCheck, context, document, nullptr, 0);
  unnamed.SetPageSelector(L"所有页");
  action().Execute(unnamed, 0);
  // Reset before the assertions so the later runs in this test run without the fault.
  host.faults().reset();
  EXPECT_EQ(unnamed.status, Actions::kxStatusErrorMessage);
  // Entered once and depth 0 after: the failure inside the container still left it.
  EXPECT_EQ(host.journal().count("PowerClip.EnterEditMode"), 1);
  EXPECT_EQ(host.containerEditDepth(document), 0);

  auto check = Run(Actions::kxPreflightCheck, L"所有页");
  ASSERT_EQ(check->GetReport()->GetTrapObjects().size(), 2u);
  // Snapshot of the document after a clean check, compared after the failed repair.
  const std::string before = Dump();
  // The first repair converts one colour; the second (inside the container) fails.
  host.faults().failOn("Color.ConvertToCMYK", 4);
  // Repairs the two objects the check found, with the fault armed above on ConvertToCMYK.
  auto repair = Run(Actions::kxPreflightRepair, nullptr, check->GetReport());
  EXPECT_EQ(repair->status, Actions::kxStatusErrorMessage);
  // The generic message for a failure during execution; the commands tests expect the same text in
  // their error boxes.
  EXPECT_EQ(std::wstring(repair->Message()), L"执行时发生未知异常");
  EXPECT_EQ(host.containerEditDepth(document), 0);
  // Equal to the snapshot: the first repair's successful conversion was undone with the failed
  // one.
  EXPECT_EQ(Dump(), before) << "rolled back";
}

}  // namespace
