// The check-before-save dialog alone: colour codes, refresh, remark phrases
// and their items, the album's model-size group.

#include "FacadeFixture.h"
#include "dialogs/KxCheckSaveDialog.h"
#include "widgets/CRemarkItem.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest/QTest>

namespace {

using UiTest::Child;

// Each test gets a new dialog built on the fixture's host and facade. TearDown destroys the dialog
// before the fixture's own teardown.
class CheckSaveDialogTest : public FacadeFixture {
 protected:
  void SetUp() override {
    StartFacade();
    dialog = std::make_unique<KxCheckSaveDialog>(host, facade.get());
  }
  void TearDown() override { dialog.reset(); }

  void Load(const QString& color, const QString& remark, std::vector<QString> phrases, bool saveAllowed = true,
            bool album = false) {
    // File name, colour, remark and phrases vary, while the message and the 92 by 55 size stay
    // fixed. This is the first showing that later SetData calls refresh.
    dialog->SetData("名片.cdr", color, remark, phrases, "单面，1件，1模，尺寸92×55", saveAllowed, album, 92, 55, false);
  }
  QString Remark() { return Child<QTextEdit>(dialog.get(), "edit_remark")->toPlainText(); }
  QComboBox* Remarks() { return Child<QComboBox>(dialog.get(), "box_Remarks"); }
  // The phrase items of the drop-down list, in order.
  std::vector<CRemarkItem*> Items() {
    // The combo box's view is a QListWidget whose rows carry CRemarkItem widgets. A missing list
    // or a row without a widget is skipped, not failed.
    auto* list = qobject_cast<QListWidget*>(Remarks()->view());
    std::vector<CRemarkItem*> items;
    for (int row = 0; list && row < list->count(); ++row)
      if (auto* item = qobject_cast<CRemarkItem*>(list->itemWidget(list->item(row)))) items.push_back(item);
    return items;
  }
  // The chosen colour is reported by the object name of the first checked radio button, or by an
  // empty string when none is checked.
  QString CheckedColor() {
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
      if (radio->isChecked()) return radio->objectName();
    return {};
  }

  std::unique_ptr<KxCheckSaveDialog> dialog;
};

TEST_F(CheckSaveDialogTest, ColourCodesMatchExactlyAndTheCoversCheckTheirColour) {
  EXPECT_EQ(CheckedColor(), "rb_LightGray") << "one colour is always chosen";
  // Codes match only character for character: the lower-case code leaves the earlier blue choice,
  // and the empty code keeps the light gray default.
  const std::pair<const char*, const char*> cases[] = {
      {"FF0000FF", "rb_blue"},      {"ff00ff00", "rb_blue"},  // lower case matches nothing: the choice stays
      {"FFECECEC", "rb_LightGray"}, {"", "rb_LightGray"},    {"FFFFFF00", "rb_yellow"},
  };
  for (const auto& c : cases) {
    Load(c.first, "", {});
    EXPECT_EQ(CheckedColor(), c.second) << c.first;
  }
  QSignalSpy completed(dialog.get(), &KxCheckSaveDialog::OnCompleted);
  Child<QPushButton>(dialog.get(), "pb_cyan")->click();
  EXPECT_EQ(CheckedColor(), "rb_cyan");
  Child<QTextEdit>(dialog.get(), "edit_remark")->setPlainText("加急");
  Child<QPushButton>(dialog.get(), "btn_save")->click();
  ASSERT_EQ(completed.size(), 1);
  // Clicking the cyan button checks the cyan radio button, and Save sends that colour's code
  // together with the edited remark.
  EXPECT_EQ(completed[0][0].toString(), "FF00FFFF");
  EXPECT_EQ(completed[0][1].toString(), "加急");
  EXPECT_EQ(dialog->Result, KxDialog::Accepted);
}

TEST_F(CheckSaveDialogTest, RefreshChangesOnlyTheMessageTheSaveButtonAndTheSize) {
  Load("FF0000FF", "原备注", {"加急", "覆膜"}, false, true);
  auto* save = Child<QPushButton>(dialog.get(), "btn_save");
  auto* size = Child<QGroupBox>(dialog.get(), "gb_Size");
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(size->isHidden());
  EXPECT_EQ(Child<QDoubleSpinBox>(dialog.get(), "doubleSpinBox_W")->value(), 92);

  // With the last argument true, the empty name, colour, remark and phrases keep the earlier ones,
  // as the checks below show. Only the message, the save button and the size change.
  dialog->SetData("", "", "", {}, "双面，1件，4模，尺寸184×110", true, true, 46, 55, true);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(Child<QLabel>(dialog.get(), "l_FinalSize")->text(), "双面，1件，4模，尺寸184×110");
  EXPECT_EQ(Child<QDoubleSpinBox>(dialog.get(), "doubleSpinBox_W")->value(), 46);
  EXPECT_EQ(Child<QLabel>(dialog.get(), "l_FileName")->text(), "名片.cdr");
  EXPECT_EQ(Remark(), "原备注");
  EXPECT_EQ(CheckedColor(), "rb_blue");
  EXPECT_EQ(Items().size(), 2u);

  // A non-album order hides the size group; a long message scrolls.
  QString longMessage;
  // Twenty lines of the same text are more than the visible area, so the contents widget grows
  // past 300 pixels while its width stays 340.
  for (int i = 0; i < 20; ++i) longMessage += "正面2印件与背面1印件不符\r\n";
  dialog->SetData("", "", "", {}, longMessage, false, false, 0, 0, true);
  EXPECT_TRUE(size->isHidden());
  EXPECT_GT(Child<QWidget>(dialog.get(), "scrollAreaWidgetContents")->height(), 300);
  EXPECT_EQ(Child<QWidget>(dialog.get(), "scrollAreaWidgetContents")->width(), 340);

  // The width stops at 16777200, the height goes on.
  auto* width = Child<QDoubleSpinBox>(dialog.get(), "doubleSpinBox_W");
  auto* height = Child<QDoubleSpinBox>(dialog.get(), "doubleSpinBox_H");
  // 2e10 exceeds both values. Only the width is capped, at 16777200.
  width->setValue(2e10);
  height->setValue(11112000000.0);
  EXPECT_EQ(width->value(), 16777200);
  EXPECT_EQ(height->value(), 11112000000.0);
}

TEST_F(CheckSaveDialogTest, APhraseAddedTwiceIsOneRowAndOneChangeButTwiceInTheRemark) {
  Load("", "", {"加急"});
  QSignalSpy changes(dialog.get(), &KxCheckSaveDialog::OnChangeRemark);
  Remarks()->setEditText("");
  dialog->OnAddRemark();
  // An empty edit text neither emits a change nor touches the remark.
  EXPECT_EQ(changes.size(), 0) << "an empty text adds nothing";
  EXPECT_EQ(Remark(), "");

  for (int i = 0; i < 2; ++i) {
    Remarks()->setEditText("覆膜");
    Child<QPushButton>(dialog.get(), "pb_AddRemark")->click();
  }
  // The second add of the same phrase emits nothing and adds no row. Both adds append it to the
  // remark, so there are two rows, the loaded phrase and the new one, and the remark holds the
  // phrase twice.
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toString(), "覆膜");
  EXPECT_TRUE(changes[0][1].toBool());
  ASSERT_EQ(Items().size(), 2u);
  EXPECT_EQ(Items()[1]->GetText(), "覆膜");
  EXPECT_EQ(Remark(), "覆膜,覆膜");

  // An existing phrase is appended, not sent.
  Remarks()->setEditText("加急");
  Child<QPushButton>(dialog.get(), "pb_AddRemark")->click();
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(Remark(), "覆膜,覆膜,加急");
}

TEST_F(CheckSaveDialogTest, AClickOnAPhraseInTheOpenListAppendsIt) {
  Load("", "", {"加急", "覆膜"});
  dialog->show();
  Remarks()->showPopup();
  ASSERT_TRUE(Remarks()->view()->isVisible());
  const std::vector<CRemarkItem*> items = Items();
  ASSERT_EQ(items.size(), 2u);
  // The point (10, 10) lies inside the item widget, so the click reaches the phrase itself.
  QTest::mouseClick(items[1], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(Remark(), "覆膜");
  EXPECT_EQ(Remarks()->currentText(), "覆膜");
  EXPECT_FALSE(Remarks()->view()->isVisible()) << "the list closes";

  Remarks()->showPopup();
  // Each later phrase is appended after a comma, giving the first picked phrase followed by the
  // second.
  QTest::mouseClick(items[0], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(Remark(), "覆膜,加急");
  // A right-button press is no click on the phrase.
  QTest::mouseClick(items[0], Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(Remark(), "覆膜,加急");
  dialog->close();
}

TEST_F(CheckSaveDialogTest, DeletingAPhraseSendsItAndLeavesTheRemark) {
  Load("", "加急", {"加急", "覆膜", "加急"});
  QSignalSpy changes(dialog.get(), &KxCheckSaveDialog::OnChangeRemark);
  // Deleting the first row sends that phrase with false, meaning removed. The remark text keeps
  // the phrase.
  Child<QPushButton>(Items()[0], "pb_DeleteRemark")->click();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toString(), "加急");
  EXPECT_FALSE(changes[0][1].toBool());
  std::vector<QString> left;
  for (CRemarkItem* item : Items()) left.push_back(item->GetText());
  // Of two equal rows only the first goes, so the duplicate loaded at the end remains.
  EXPECT_EQ(left, (std::vector<QString>{"覆膜", "加急"})) << "the first equal row goes";
  EXPECT_EQ(Remark(), "加急");

  // A new showing replaces the rows.
  Load("", "", {"烫金"});
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items()[0]->GetText(), "烫金");
}

TEST_F(CheckSaveDialogTest, ModifySendsTheSizeAndKeepsTheDialogOpen) {
  Load("", "", {}, false, true);
  dialog->show();
  // The signal's DOUBLE is no Qt meta type: connected by member pointer.
  std::vector<std::pair<double, double>> modified;
  // The lambda takes plain doubles, so the connection needs no registered meta type.
  QObject::connect(dialog.get(), &KxCheckSaveDialog::OnModifyed,
                   [&](double w, double h) { modified.emplace_back(w, h); });
  Child<QDoubleSpinBox>(dialog.get(), "doubleSpinBox_W")->setValue(46);
  Child<QPushButton>(dialog.get(), "pb_modify")->click();
  // The spin box's 46 and the loaded height of 55 are sent, and the dialog stays open after
  // Modify.
  EXPECT_EQ(modified, (std::vector<std::pair<double, double>>{{46, 55}}));
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
}

}  // namespace
