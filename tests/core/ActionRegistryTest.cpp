// The registry creates each action that exists with its display name, in
// field order, and shut-down deletes them and clears the fields.
#include "CoreTestSupport.h"

#include <KxActionRegistry.h>
#include <KxPreprocessAction.h>
#include <KxRotateAngleAction.h>
#include <bleed/KxAutoBleedAction.h>

#include <gtest/gtest.h>

#include <string>

// The static table holds 20 entries whose display names must follow field order. CreateActions
// then builds the action objects with the same names, and DestroyActions sets each field back to
// null.
TEST(ActionRegistry, DisplayNamesInFieldOrder) {
  const wchar_t* const expected[20] = {L"预处理",   L"智能处理", L"印前检查", L"自动群组",   L"同类群组",
                                       L"自动出血", L"出血线",   L"统一尺寸", L"统一标准框", L"水平复制",
                                       L"垂直复制", L"水平对齐", L"垂直对齐", L"对称旋转",   L"自动分页",
                                       L"智能分页", L"拆销分页", L"UV制作",   L"留咬口",     L"补齐"};
  int count = 0;
  // The entry count comes back through the pointer argument, and the table itself is the return
  // value.
  const KxActionEntry* registry = KxActionRegistry(&count);
  ASSERT_EQ(count, 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(std::wstring(registry[i].displayName), expected[i]) << i;

  ContextScope context;
  // Only three of the fields are sampled, the first, the fourteenth and the sixth, each checked
  // for its name.
  context->CreateActions();
  ASSERT_NE(context->preprocessAction, nullptr);
  EXPECT_STREQ(context->preprocessAction->GetName(), L"预处理");
  ASSERT_NE(context->rotateAngleAction, nullptr);
  EXPECT_STREQ(context->rotateAngleAction->GetName(), L"对称旋转");
  ASSERT_NE(context->autoBleedAction, nullptr);
  EXPECT_STREQ(context->autoBleedAction->GetName(), L"自动出血");

  context->DestroyActions();
  EXPECT_EQ(context->preprocessAction, nullptr);
  EXPECT_EQ(context->rotateAngleAction, nullptr);
  EXPECT_EQ(context->autoBleedAction, nullptr);
}
