// Standard size, standard border, duplicate and symmetric rotation.
#include "ActionTestSupport.h"

#include <KxDuplicateHoriAction.h>
#include <KxDuplicateVertAction.h>
#include <KxRotateAngleAction.h>
#include <KxStandardBorderAction.h>
#include <KxStandardBorderActionParameter.h>
#include <KxStandardSizeAction.h>
#include <KxStandardSizeActionParameter.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>

namespace {

using Actions::KxActionParameter;

class SizeAndDuplicateTest : public ActionTest {
 protected:
  // Sets the target size on the action's own parameter type, runs it, and returns the status, with
  // the message as in RunPlain.
  int StandardBorder(double width, double height, std::wstring* message = nullptr) {
    Actions::KxStandardBorderActionParameter parameter(context, document, L"统一标准框", 0);
    parameter.standardWidth = width;
    parameter.standardHeight = height;
    context->standardBorderAction->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  // Runs any action that needs only the base parameter. The parameter is named after the action,
  // and the message is copied out when asked for.
  template <class Action>
  int RunPlain(Action* action, std::wstring* message = nullptr) {
    KxActionParameter parameter(context, document, action->GetName(), 0);
    action->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
};

// Every rectangle becomes 90 x 54. For "b", box 60,10 to 100,30, the left edge 60 and the top 30
// stay in place, so each resize is anchored at the top-left corner. The guideline keeps its left
// at 5.
TEST_F(SizeAndDuplicateTest, StandardSizeResizesEveryShapeAboutItsTopLeft) {
  Open(PageJson(Rect("a", 0, 0, 50, 50) + "," + Rect("b", 60, 10, 100, 30) + "," + Rect("c", 0, 100, 10, 110) +
                R"(,{"label":"g","type":9,"guide":[5,5,0]})"));
  Actions::KxStandardSizeActionParameter parameter(context, document, L"统一尺寸", 0);
  parameter.width = 90;
  parameter.height = 54;
  context->standardSizeAction->Execute(parameter, 0);
  EXPECT_EQ(parameter.status, Actions::kxStatusSuccess);
  for (const char* label : {"a", "b", "c"}) {
    EXPECT_NEAR(Shape(label).SizeWidth(), 90, 1e-9) << label;
    EXPECT_NEAR(Shape(label).SizeHeight(), 54, 1e-9) << label;
  }
  EXPECT_NEAR(Shape("b").LeftX(), 60, 1e-9);
  EXPECT_NEAR(Shape("b").TopY(), 30, 1e-9);
  EXPECT_NEAR(Shape("g").LeftX(), 5, 1e-9);
  EXPECT_EQ(document.ReferencePoint(), 9);  // restored after the named run
}

TEST_F(SizeAndDuplicateTest, StandardBorderResizesRectanglesOfTheReferenceSize) {
  // The document in inches: 51.1 x 52.1 mm does not come back exactly from
  // the conversion of the reference size to millimetres.
  Open(PageJson(Rect("ref", 0, 0, 51.1, 52.1) + "," + Rect("same", 0, 100, 51.1, 152.1) + "," +
                    Rect("near", 120, 0, 171.1001, 52.1) + R"(,{"label":"oval","type":2,"box":[120,100,171.1,152.1]})",
                R"(,"unit":1,"selection":["ref"])"));
  EXPECT_EQ(StandardBorder(90, 54), Actions::kxStatusSuccess);
  // Sizes are read after SetUnit(3), and the expected values match the boxes as written in the
  // fixture.
  document.SetUnit(3);
  for (const char* label : {"ref", "same"}) {
    EXPECT_NEAR(Shape(label).SizeWidth(), 90, 1e-9) << label;
    EXPECT_NEAR(Shape(label).SizeHeight(), 54, 1e-9) << label;
  }
  EXPECT_NEAR(Shape("near").SizeWidth(), 51.1001, 1e-9);
  EXPECT_NEAR(Shape("oval").SizeWidth(), 51.1, 1e-9);
}

// Each refusal has its own message: no rectangle selected, a selection holding a non-rectangle
// together with "ref", nothing selected to duplicate, and an empty document.
TEST_F(SizeAndDuplicateTest, StandardBorderAndDuplicateRefuseWithTheirMessages) {
  Open(PageJson(R"({"label":"oval","type":2,"box":[0,0,100,60]},)" + Rect("ref", 0, 100, 100, 160)));
  std::wstring message;
  EXPECT_EQ(StandardBorder(90, 54, &message), Actions::kxStatusWarning);
  EXPECT_EQ(message, L"统一标准框: 请选择作为参考的矩形物件.");
  Select({"oval", "ref"});
  EXPECT_EQ(StandardBorder(90, 54, &message), Actions::kxStatusWarning);
  EXPECT_EQ(message, L"统一标准框: 请选择作为参考的矩形物件.");

  document.ClearSelection();
  EXPECT_EQ(RunPlain(context->duplicateHoriAction, &message), Actions::kxStatusWarning);
  EXPECT_EQ(message, L"水平复制: 请选择需要复制的物件.");

  Open(PageJson(""));
  EXPECT_EQ(StandardBorder(90, 54, &message), Actions::kxStatusWarning);
  EXPECT_EQ(message, L"统一标准框: 文档中没有物件.");
}

TEST_F(SizeAndDuplicateTest, DuplicatePlacesTheCopyBesideOrBelowAndGroupsBoth) {
  struct Case {
    bool horizontal;
    double copyLeft, copyBottom;
  };
  // Shape "a" is 90 x 54 with its left at 10 and bottom at 100. The horizontal copy starts at its
  // right edge (10 + 90 = 100) on the same bottom; the vertical copy keeps left 10 and sits below
  // it, at 100 - 54 = 46.
  for (const Case& c : {Case{true, 100, 100}, Case{false, 10, 46}}) {
    Open(PageJson(Rect("a", 10, 100, 100, 154), R"(,"selection":["a"])"));
    // The cast gives both branches of the conditional one common pointer type.
    Actions::KxBaseAction* action =
        c.horizontal ? static_cast<Actions::KxBaseAction*>(context->duplicateHoriAction) : context->duplicateVertAction;
    EXPECT_EQ(RunPlain(action), Actions::kxStatusSuccess);
    kxhost::Shape group = Shape("a").ParentGroup();
    ASSERT_TRUE(group);
    ASSERT_EQ(group.Shapes().Count(), 2);
    // Nothing fixes the order inside the group, so the copy is whichever member is not "a".
    kxhost::Shape copy =
        group.Shapes().Item(1).sameObject(Shape("a")) ? group.Shapes().Item(2) : group.Shapes().Item(1);
    EXPECT_NEAR(copy.LeftX(), c.copyLeft, 1e-9);
    EXPECT_NEAR(copy.BottomY(), c.copyBottom, 1e-9);
    // The work layer holds only the group containing the original and the copy.
    EXPECT_EQ(WorkLayer().Shapes().Count(), 1);
  }
}

TEST_F(SizeAndDuplicateTest, SymmetricRotationSucceedsWithoutChange) {
  Open(PageJson(Rect("a", 10, 100, 100, 154)));
  const std::string before = Dump();
  // The symmetric rotation must report success with an unchanged dump.
  EXPECT_EQ(RunPlain(context->rotateAngleAction), Actions::kxStatusSuccess);
  EXPECT_EQ(Dump(), before);
}

}  // namespace
