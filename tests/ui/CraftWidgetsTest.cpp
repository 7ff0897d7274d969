// The flow layout's rows and bounds, and the craft box: its check state,
// its combos, its text for the file name and matching such a text again.

#include "KxCraftInfo.h"
#include "widgets/KxCraftItemBox.h"
#include "widgets/KxFlowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixed-size widget whose size hint is exactly w x h.
QWidget* Block(QWidget* parent, int w, int h) {
  auto* widget = new QWidget(parent);
  widget->setFixedSize(w, h);
  return widget;
}

// A craft with options, each "name: value, value...".
std::unique_ptr<KxCraftInfo> Craft(const char* name, bool defSelected,
                                   std::vector<std::pair<const char*, std::vector<const char*>>> props) {
  // Each option becomes a KxCraftPropInfo with its values in the listed order, which is the order
  // the combos show.
  auto craft = std::make_unique<KxCraftInfo>();
  craft->Name.Set(name);
  craft->DefSelected = defSelected;
  for (const auto& prop : props) {
    auto* info = new KxCraftPropInfo();
    info->Name.Set(prop.first);
    for (const char* value : prop.second) {
      auto* v = new KxCraftPropValue();
      v->Name.Set(value);
      info->Values.push_back(v);
    }
    craft->Props.push_back(info);
  }
  return craft;
}

// The tests index the result as the first and second option, so they rely on the combos being
// found in creation order.
QList<QComboBox*> Combos(KxCraftItemBox& box) { return box.findChildren<QComboBox*>(); }

}  // namespace

TEST(FlowLayout, WrapsBeforeTheItemThatWouldPassTheEdge) {
  QWidget area;
  // From the geometry below: margins 9, horizontal spacing 5, vertical spacing 6.
  auto* layout = new KxFlowLayout(9, 5, 6);
  area.setLayout(layout);
  layout->addWidget(Block(&area, 100, 20));
  layout->addWidget(Block(&area, 100, 30));
  layout->addWidget(Block(&area, 100, 20));
  layout->addWidget(Block(&area, 400, 10));  // wider than the area: alone on its row

  // Room for two blocks in a row: 9 + 100 + 5 + 100 + 9 = 223.
  layout->setGeometry(QRect(0, 0, 240, 500));
  // The second row starts at 9 + 30 + 6 = 45, because the row is as tall as its tallest item (30);
  // the third starts at 45 + 20 + 6 = 71.
  EXPECT_EQ(QRect(9, 9, 100, 20), layout->itemAt(0)->geometry());
  EXPECT_EQ(QRect(114, 9, 100, 30), layout->itemAt(1)->geometry());
  EXPECT_EQ(QRect(9, 45, 100, 20), layout->itemAt(2)->geometry());
  EXPECT_EQ(QRect(9, 71, 400, 10), layout->itemAt(3)->geometry());
  EXPECT_EQ(71 + 10 + 9, layout->heightForWidth(240));
  EXPECT_EQ(9 + 30 + 9, layout->heightForWidth(2000)) << "one row when wide enough";
  // The widest item plus both margins (400 + 18) by the tallest item plus both margins (30 + 18).
  EXPECT_EQ(QSize(400 + 18, 30 + 18), layout->minimumSize());
  EXPECT_EQ(layout->minimumSize(), layout->sizeHint());
}

TEST(FlowLayout, EmptyLayoutAndIndexBounds) {
  KxFlowLayout layout(9, 5, 6);
  // An empty layout is just its two margins, 9 + 9.
  EXPECT_EQ(18, layout.heightForWidth(300));
  EXPECT_TRUE(layout.hasHeightForWidth());
  EXPECT_EQ(Qt::Orientations(), layout.expandingDirections());
  QWidget parent;
  layout.addWidget(Block(&parent, 10, 10));
  // Out-of-range indexes return null, and takeAt removes nothing, so the count stays 1.
  EXPECT_EQ(nullptr, layout.itemAt(-1));
  EXPECT_EQ(nullptr, layout.itemAt(1));
  EXPECT_EQ(nullptr, layout.takeAt(1));
  EXPECT_EQ(1, layout.count());
}

TEST(CraftItemBox, CheckingEnablesTheCombosAndAlwaysEmits) {
  auto craft = Craft("覆膜", false, {{"类型", {"哑膜", "光膜"}}, {"面", {"单面", "双面"}}});
  KxCraftItemBox box(nullptr);
  QSignalSpy clicked(&box, &KxCraftItemBox::CraftItemClicked);
  // Returns the number of options, 2 here and 0 for a craft without options.
  EXPECT_EQ(2, box.SetCraftInfo(craft.get()));
  EXPECT_EQ(0, clicked.count()) << "filling the box is not a click";
  EXPECT_FALSE(box.isChecked());
  for (QComboBox* combo : Combos(box)) EXPECT_FALSE(combo->isEnabled());
  auto* check = box.findChild<QCheckBox*>("cb_CraftText");
  EXPECT_EQ(QString::fromUtf8("覆膜:"), check->text());

  // Clicking the check box emits once with the box and true, and enables the combos.
  check->click();  // as a person does
  EXPECT_TRUE(box.isChecked());
  for (QComboBox* combo : Combos(box)) EXPECT_TRUE(combo->isEnabled());
  ASSERT_EQ(1, clicked.count());
  EXPECT_EQ(&box, clicked.last().at(0).value<KxCraftItemBox*>());
  EXPECT_TRUE(clicked.last().at(1).toBool());

  // Each setChecked emits, even without a change, which brings the count from 1 to 3.
  box.setChecked(false);
  box.setChecked(false);
  EXPECT_EQ(3, clicked.count()) << "emits also without a change";
  for (QComboBox* combo : Combos(box)) EXPECT_FALSE(combo->isEnabled());

  QString text;
  // The text lists each option with its current value even when the box is unchecked; the first
  // values are selected by default.
  box.GetCraftText(text);
  EXPECT_EQ(QString::fromUtf8("[类型-哑膜,面-单面]"), text);

  // DefSelected true makes the box start checked, and without options the text is "[]".
  auto plain = Craft("UV", true, {});
  KxCraftItemBox defaultBox(nullptr);
  EXPECT_EQ(0, defaultBox.SetCraftInfo(plain.get()));
  EXPECT_TRUE(defaultBox.isChecked());
  QString empty;
  defaultBox.GetCraftText(empty);
  EXPECT_EQ("[]", empty);
}

TEST(CraftItemBox, MatchCraftSelectsValuesAndChecksOnlyWhenAllAreFound) {
  auto craft = Craft("覆膜", false, {{"类型", {"哑膜", "光膜"}}, {"面", {"单面", "双面"}}});
  KxCraftItemBox box(nullptr);
  box.SetCraftInfo(craft.get());
  QSignalSpy clicked(&box, &KxCraftItemBox::CraftItemClicked);

  // A different craft name returns false before any combo is set.
  EXPECT_FALSE(box.MatchCraft(QString::fromUtf8("烫金"), {QString::fromUtf8("类型-光膜")}));
  EXPECT_EQ(0, Combos(box)[0]->currentIndex()) << "another craft's name sets nothing";

  // One value missing: false, unchecked, but the combo that matched stays set.
  EXPECT_FALSE(
      box.MatchCraft(QString::fromUtf8("覆膜"), {QString::fromUtf8("类型-光膜"), QString::fromUtf8("面-三面")}));
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(1, Combos(box)[0]->currentIndex());
  EXPECT_EQ(0, clicked.count());

  // The order of the values does not matter. With all found the box is checked, and setting the
  // check emits once.
  EXPECT_TRUE(
      box.MatchCraft(QString::fromUtf8("覆膜"), {QString::fromUtf8("面-双面"), QString::fromUtf8("类型-哑膜")}));
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(0, Combos(box)[0]->currentIndex());
  EXPECT_EQ(1, Combos(box)[1]->currentIndex());
  EXPECT_EQ(1, clicked.count());

  auto latin = Craft("Film", false, {{"Type", {"Matt-A"}}});
  KxCraftItemBox other(nullptr);
  other.SetCraftInfo(latin.get());
  EXPECT_TRUE(other.MatchCraft("FILM", {"type-matt-a"})) << "case ignored, split at the first '-'";
}
