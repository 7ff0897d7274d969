// The panel's form as the host shows it and as the host program finds it.
#include "DockerFixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kxtest {
namespace {

// Checks the panel's built form against fixed tables: button texts and tooltips, grid cells with
// spans, layout spacing and margins, field decimals and ranges, combo items, window size and
// flags, and tab order. None of the tests calls Load, so each one reads the control as
// constructed, before any host window exists. Tab order is read from the focus chain, skipping
// widgets outside the listed ones.
struct ButtonText {
  const char* name;
  const char* text;
  const char* toolTip;
};

// Texts are compared after UTF-8 decoding; an empty tooltip means the button has none set.
const ButtonText kButtonTexts[] = {
    {"pb_setting", "设置", "ALT+T"},
    {"pb_verison", "版本：2.0.0.4", ""},
    {"pb_preCheck", "印前检查", "ALT+D"},
    {"pb_autoGroup", "自动群组", "0"},
    {"pb_createBill", "生成加工单", "6"},
    {"pb_save", "保存", "F11"},
    {"pb_saveBill", "保存加工单", "7"},
    {"pb_autoBleed", "出血", "F6"},
    {"pb_bleedLine", "出血线", "1"},
    {"pb_AlignmentV", "垂直对齐", "F7"},
    {"pb_AlignmentH", "水平对齐", "ALT+F7"},
    {"pb_makeUV", "UV制作", "8"},
    {"pb_autoPage", "自动分页", "F9"},
    {"pb_smartPage", "智能分页", "F10"},
    {"pb_revocationPage", "撤销分页", "Alt+F10"},
    {"pb_filled", "补齐", ""},
    {"pb_bite", "留咬口", ""},
    {"pb_standardSize", "统一尺寸", "2"},
    {"pb_sameGroup", "同类群组", "9"},
    {"pb_duplicateV", "垂直复制", "5"},
    {"pb_duplicateH", "水平复制", "4"},
    {"pb_PDF", "发布PDF", ""},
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
  // Visibility is only meaningful once the control is shown: pb_standardBorder stays hidden
  // although it sits in the grid, while the other buttons appear.
  control->show();
  EXPECT_FALSE(Child<QPushButton>("pb_standardBorder")->isVisible());
  EXPECT_TRUE(Child<QPushButton>("pb_autoBleed")->isVisible());
  EXPECT_EQ(Child<QPushButton>("pb_PDF")->styleSheet(), QStringLiteral("font: 10pt;"));
  EXPECT_EQ(Child<QPushButton>("pb_verison")->styleSheet(),
            QStringLiteral("QPushButton{background:transparent;\tfont:9pt}QPushButton:hover{text-decoration: "
                           "underline;}QPushButton:pressed{text-decoration: underline;font:10pt}"));
}

struct Cell {
  const char* layout;
  const char* widget;
  int row, column, rowSpan, columnSpan;
};

// Row, column, row span and column span for each widget in its named grid; for example pb_preCheck
// spans rows 1 and 2, and each group box spans all three columns of the outer grid.
const Cell kCells[] = {
    {"gridLayout_3", "pb_setting", 0, 0, 1, 1},
    {"gridLayout_3", "pb_verison", 0, 1, 1, 2},
    {"gridLayout_3", "pb_preCheck", 1, 0, 2, 1},
    {"gridLayout_3", "pb_autoGroup", 1, 1, 1, 1},
    {"gridLayout_3", "pb_createBill", 1, 2, 1, 1},
    {"gridLayout_3", "pb_save", 2, 1, 1, 1},
    {"gridLayout_3", "pb_saveBill", 2, 2, 1, 1},
    {"gridLayout_3", "groupBox", 3, 0, 1, 3},
    {"gridLayout_3", "pb_AlignmentV", 4, 0, 1, 1},
    {"gridLayout_3", "pb_AlignmentH", 4, 1, 1, 1},
    {"gridLayout_3", "pb_makeUV", 4, 2, 1, 1},
    {"gridLayout_3", "pb_autoPage", 5, 0, 1, 1},
    {"gridLayout_3", "pb_smartPage", 5, 1, 1, 1},
    {"gridLayout_3", "pb_revocationPage", 5, 2, 1, 1},
    {"gridLayout_3", "cb_ProName", 6, 0, 1, 1},
    {"gridLayout_3", "pb_filled", 6, 1, 1, 1},
    {"gridLayout_3", "pb_bite", 6, 2, 1, 1},
    {"gridLayout_3", "groupBox_2", 7, 0, 1, 3},
    {"gridLayout_3", "pb_duplicateV", 8, 0, 1, 1},
    {"gridLayout_3", "pb_duplicateH", 8, 1, 1, 1},
    {"gridLayout_3", "pb_PDF", 8, 2, 1, 1},
    {"gridLayout_3", "pb_standardBorder", 9, 2, 1, 1},
    {"gridLayout", "label", 0, 0, 1, 1},
    {"gridLayout", "dBox_W", 0, 1, 1, 1},
    {"gridLayout", "label_4", 0, 2, 1, 1},
    {"gridLayout", "dBox_H", 0, 3, 1, 1},
    {"gridLayout", "line", 1, 0, 1, 4},
    {"gridLayout", "cb_bleed", 2, 0, 1, 4},
    {"gridLayout", "label_2", 3, 0, 1, 1},
    {"gridLayout", "dBox_bleedwidth", 3, 1, 1, 1},
    {"gridLayout", "pb_autoBleed", 3, 2, 1, 2},
    {"gridLayout", "label_3", 4, 0, 1, 1},
    {"gridLayout", "dBox_edgefault", 4, 1, 1, 1},
    {"gridLayout", "pb_bleedLine", 4, 2, 1, 2},
    {"gridLayout_2", "label_5", 0, 0, 1, 1},
    {"gridLayout_2", "dBox_sizeW", 0, 1, 1, 1},
    {"gridLayout_2", "pb_standardSize", 0, 2, 1, 1},
    {"gridLayout_2", "label_6", 1, 0, 1, 1},
    {"gridLayout_2", "dBox_sizeH", 1, 1, 1, 1},
    {"gridLayout_2", "pb_sameGroup", 1, 2, 1, 1},
};

TEST_F(DockerTest, WidgetsSitInTheirGridCells) {
  for (const Cell& c : kCells) {
    SCOPED_TRACE(c.widget);
    // The layout is found by object name among the control's descendants.
    auto* grid = control->findChild<QGridLayout*>(QString::fromLatin1(c.layout));
    ASSERT_NE(grid, nullptr);
    // indexOf returns -1 for a widget not placed directly in this grid, so a widget in the wrong
    // layout fails here.
    const int index = grid->indexOf(Child<QWidget>(c.widget));
    ASSERT_GE(index, 0);
    // Sentinels that getItemPosition overwrites; the tuple comparison shows which value differs.
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::make_tuple(row, column, rowSpan, columnSpan),
              std::make_tuple(c.row, c.column, c.rowSpan, c.columnSpan));
  }
  auto* outer = control->findChild<QGridLayout*>(QStringLiteral("gridLayout_3"));
  // The outer grid is tight, with spacing 3 and no margins, unlike the bleed group's 6 and 11.
  EXPECT_EQ(outer->spacing(), 3);
  EXPECT_EQ(outer->contentsMargins(), QMargins(0, 0, 0, 0));
  auto* bleed = control->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
  EXPECT_EQ(bleed->spacing(), 6);
  EXPECT_EQ(bleed->contentsMargins(), QMargins(11, 11, 11, 11));
  auto* size = control->findChild<QGridLayout*>(QStringLiteral("gridLayout_2"));
  // The size grid sets horizontal and vertical spacing separately, 4 and 2.
  EXPECT_EQ(size->horizontalSpacing(), 4);
  EXPECT_EQ(size->verticalSpacing(), 2);
  EXPECT_EQ(size->contentsMargins(), QMargins(2, 2, 2, 2));
  // groupBox ignores its size hint horizontally.
  EXPECT_EQ(Child<QGroupBox>("groupBox")->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  // Styling lives on individual buttons; the control's own style sheet is empty.
  EXPECT_TRUE(control->styleSheet().isEmpty());
}

TEST_F(DockerTest, FormShapeAndFields) {
  EXPECT_EQ(control->objectName(), QStringLiteral("KxCorelDRAWATLClass"));
  EXPECT_EQ(control->windowTitle(), QStringLiteral("KxCorelDRAWATL"));
  EXPECT_TRUE(control->windowFlags().testFlag(Qt::FramelessWindowHint));
  // The starting size, 236 by 456, is also the size the gallery test expects.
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
  } fields[] = {{"dBox_W", 0},           {"dBox_H", 0},     {"dBox_bleedwidth", 1},
                {"dBox_edgefault", 0.2}, {"dBox_sizeW", 0}, {"dBox_sizeH", 0}};
  // Every value field has two decimals and the same maximum of 16777200; only bleed width (1) and
  // edge tolerance (0.2) have minimums above 0.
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
  // The combo starts at its last item, index 3; FillPanel later sets it to 1.
  EXPECT_EQ(bleed->currentIndex(), 3);
  auto* products = Child<QComboBox>("cb_ProName");
  // The product list starts empty and shows at most 15 rows when opened.
  EXPECT_EQ(products->count(), 0);
  EXPECT_EQ(products->maxVisibleItems(), 15);
}

TEST_F(DockerTest, TabOrderFollowsThePanel) {
  // The expected order of focus among these widgets; widgets that are not listed may sit between
  // them.
  const char* order[] = {"pb_setting",    "pb_verison",      "pb_preCheck",   "pb_autoGroup", "pb_save",
                         "pb_AlignmentV", "pb_AlignmentH",   "pb_autoPage",   "pb_smartPage", "dBox_sizeW",
                         "dBox_sizeH",    "pb_standardSize", "pb_duplicateV", "pb_duplicateH"};
  std::vector<QWidget*> widgets;
  for (const char* name : order) widgets.push_back(Child<QWidget>(name));
  for (size_t i = 0; i + 1 < widgets.size(); ++i) {
    SCOPED_TRACE(order[i]);
    // The next of the listed widgets along the focus chain.
    QWidget* next = widgets[i]->nextInFocusChain();
    // Stops at the first listed widget; if the chain loops back to widgets[i] first, next equals
    // it and the check fails.
    while (next && std::find(widgets.begin(), widgets.end(), next) == widgets.end() && next != widgets[i])
      next = next->nextInFocusChain();
    EXPECT_EQ(next, widgets[i + 1]);
  }
}

}  // namespace
}  // namespace kxtest
