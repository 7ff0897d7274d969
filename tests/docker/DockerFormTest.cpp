// The panel's form as the host shows it and as the host program finds it.
#include "DockerFixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <vector>

namespace kxtest {
namespace {

struct ButtonText {
  const char* name;
  const char* text;
  const char* toolTip;
};

const ButtonText kButtonTexts[] = {
    {"pb_setting", "设置", "ALT+T"},         {"pb_verison", "版本：2.0.0.4", ""},
    {"pb_preCheck", "印前检查", "ALT+D"},     {"pb_autoGroup", "自动群组", "0"},
    {"pb_createBill", "生成加工单", "6"},     {"pb_save", "保存", "F11"},
    {"pb_saveBill", "保存加工单", "7"},       {"pb_autoBleed", "出血", "F6"},
    {"pb_bleedLine", "出血线", "1"},          {"pb_AlignmentV", "垂直对齐", "F7"},
    {"pb_AlignmentH", "水平对齐", "ALT+F7"},  {"pb_makeUV", "UV制作", "8"},
    {"pb_autoPage", "自动分页", "F9"},        {"pb_smartPage", "智能分页", "F10"},
    {"pb_revocationPage", "撤销分页", "Alt+F10"}, {"pb_filled", "补齐", ""},
    {"pb_bite", "留咬口", ""},                {"pb_standardSize", "统一尺寸", "2"},
    {"pb_sameGroup", "同类群组", "9"},        {"pb_duplicateV", "垂直复制", "5"},
    {"pb_duplicateH", "水平复制", "4"},       {"pb_PDF", "发布PDF", ""},
    {"pb_standardBorder", "统一标准框", ""},
};

TEST_F(DockerTest, ButtonsCarryTheirTextsAndToolTips) {
  for (const ButtonText& b : kButtonTexts) {
    SCOPED_TRACE(b.name);
    auto* button = Child<QPushButton>(b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.toolTip));
  }
  control->show();
  EXPECT_FALSE(Child<QPushButton>("pb_standardBorder")->isVisible());
  EXPECT_TRUE(Child<QPushButton>("pb_autoBleed")->isVisible());
  EXPECT_EQ(Child<QPushButton>("pb_PDF")->styleSheet(), QStringLiteral("font: 10pt;"));
  EXPECT_TRUE(Child<QPushButton>("pb_verison")->styleSheet().startsWith(
      QStringLiteral("QPushButton{background:transparent;\tfont:9pt}")));
}

TEST_F(DockerTest, FormShapeAndFields) {
  EXPECT_EQ(control->objectName(), QStringLiteral("KxCorelDRAWATLClass"));
  EXPECT_EQ(control->windowTitle(), QStringLiteral("KxCorelDRAWATL"));
  EXPECT_TRUE(control->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(control->size(), QSize(236, 456));
  EXPECT_EQ(control->minimumSize(), QSize(223, 353));
  EXPECT_EQ(Child<QGroupBox>("groupBox")->title(), QStringLiteral("自动出血"));
  EXPECT_EQ(Child<QGroupBox>("groupBox_2")->title(), QStringLiteral("统一尺寸"));
  EXPECT_EQ(Child<QLabel>("label")->text(), QStringLiteral("成品尺寸："));
  EXPECT_EQ(Child<QLabel>("label_2")->text(), QStringLiteral("出血位宽："));
  EXPECT_EQ(Child<QLabel>("label_3")->text(), QStringLiteral("边缘容差："));
  EXPECT_EQ(Child<QLabel>("label_5")->text(), QStringLiteral("宽："));
  EXPECT_EQ(Child<QLabel>("label_6")->text(), QStringLiteral("高："));

  struct {
    const char* name;
    double minimum;
  } fields[] = {{"dBox_W", 0},          {"dBox_H", 0},      {"dBox_bleedwidth", 1},
                {"dBox_edgefault", 0.2}, {"dBox_sizeW", 0}, {"dBox_sizeH", 0}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    auto* box = Child<QDoubleSpinBox>(f.name);
    EXPECT_EQ(box->decimals(), 2);
    EXPECT_DOUBLE_EQ(box->minimum(), f.minimum);
    EXPECT_DOUBLE_EQ(box->maximum(), 16777200);
  }

  auto* bleed = Child<QComboBox>("cb_bleed");
  ASSERT_EQ(bleed->count(), 4);
  EXPECT_EQ(bleed->itemText(0), QStringLiteral("镜像 出血"));
  EXPECT_EQ(bleed->itemText(1), QStringLiteral("图片 出血"));
  EXPECT_EQ(bleed->itemText(2), QStringLiteral("矢量 出血"));
  EXPECT_EQ(bleed->itemText(3), QStringLiteral("图片+矢量 出血"));
  EXPECT_EQ(bleed->currentIndex(), 3);
  auto* products = Child<QComboBox>("cb_ProName");
  EXPECT_EQ(products->count(), 0);
  EXPECT_EQ(products->maxVisibleItems(), 15);
}

TEST_F(DockerTest, TabOrderFollowsThePanel) {
  const char* order[] = {"pb_setting", "pb_verison",   "pb_preCheck", "pb_autoGroup", "pb_save",
                         "pb_AlignmentV", "pb_AlignmentH", "pb_autoPage", "pb_smartPage", "dBox_sizeW",
                         "dBox_sizeH", "pb_standardSize", "pb_duplicateV", "pb_duplicateH"};
  std::vector<QWidget*> widgets;
  for (const char* name : order) widgets.push_back(Child<QWidget>(name));
  for (size_t i = 0; i + 1 < widgets.size(); ++i) {
    SCOPED_TRACE(order[i]);
    // The next of the listed widgets along the focus chain.
    QWidget* next = widgets[i]->nextInFocusChain();
    while (next && std::find(widgets.begin(), widgets.end(), next) == widgets.end() && next != widgets[i])
      next = next->nextInFocusChain();
    EXPECT_EQ(next, widgets[i + 1]);
  }
}

}  // namespace
}  // namespace kxtest
