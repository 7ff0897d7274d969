// The bleed, standard-size and reverse-paging dialogs through the facade:
// "确定" checks and runs, "保存" stores only, "取消" hands nothing back.

#include "FacadeFixture.h"
#include "dialogs/KxBleedDialog.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using UiTest::Child;
using UiTest::WhenShown;

// Every test starts with the facade running and logged in.
class ParameterDialogsTest : public FacadeFixture {
 protected:
  void SetUp() override {
    StartFacade();
    LogIn();
  }

  // Parses coreldraw.db and fails the test when the file is missing or does not parse.
  KxUI::ProtoBuf::KxCorelDRAWDB StoredOptions() {
    KxUI::ProtoBuf::KxCorelDRAWDB db;
    EXPECT_TRUE(UiTest::ReadMessage(ConfigFile("coreldraw.db"), &db));
    return db;
  }

  // Helpers that find a button or a spin box by its object name.
  static void Click(QWidget* dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }
  static void SetValue(QWidget* dialog, const char* box, double value) {
    Child<QDoubleSpinBox>(dialog, box)->setValue(value);
  }
  static double Value(QWidget* dialog, const char* box) { return Child<QDoubleSpinBox>(dialog, box)->value(); }
};

// In auto-bleed mode (false), OK with a finished width of 0 is refused and the dialog stays open.
// With 90 it is accepted: the result is 1, the values are handed back and stored, and the six
// quick sizes are written in the same file.
TEST_F(ParameterDialogsTest, BleedOkRunsOnlyWithUsableValues) {
  bool refusedStayedOpen = false;
  WhenShown("KxBleedDialog", [&](QWidget* d) {
    SetValue(d, "dsb_BleedWidth", 3);
    SetValue(d, "dsb_EdgeFault", 0.5);
    SetValue(d, "dsb_FinalWidth", 0);
    SetValue(d, "dsb_FinalHeight", 54);
    Click(d, "btn_OK");  // auto bleed needs a finished width
    refusedStayedOpen = d->isVisible();
    SetValue(d, "dsb_FinalWidth", 90);
    Click(d, "btn_OK");
  });
  EXPECT_EQ(facade->ShowBleedDialog(false), 1);
  EXPECT_TRUE(refusedStayedOpen);

  double bleed, edge, fw, fh;
  facade->GetBleedOptions(bleed, edge, fw, fh);
  EXPECT_EQ(bleed, 3);
  EXPECT_EQ(edge, 0.5);
  EXPECT_EQ(fw, 90);
  EXPECT_EQ(fh, 54);
  auto db = StoredOptions();
  EXPECT_EQ(db.bleedwidth(), 3);
  EXPECT_EQ(db.finalwidth(), 90);
  EXPECT_EQ(db.sizelist_size(), 6);
}

// Save stores the bleed width even with zero finished sizes, which OK would refuse, updates the
// facade's BleedWidth and closes with 2.
TEST_F(ParameterDialogsTest, BleedSaveStoresUncheckedAndReturnsTwo) {
  WhenShown("KxBleedDialog", [&](QWidget* d) {
    SetValue(d, "dsb_BleedWidth", 2);
    SetValue(d, "dsb_FinalWidth", 0);
    SetValue(d, "dsb_FinalHeight", 0);
    Click(d, "btn_Save");
  });
  EXPECT_EQ(facade->ShowBleedDialog(false), 2);
  EXPECT_EQ(facade->BleedWidth, 2);
  EXPECT_EQ(StoredOptions().bleedwidth(), 2);
}

// In line mode (true), OK is accepted with the values shown at start, because only the bleed width
// is checked.
TEST_F(ParameterDialogsTest, BleedLineModeNeedsOnlyTheBleedWidth) {
  WhenShown("KxBleedDialog", [&](QWidget* d) { Click(d, "btn_OK"); });
  EXPECT_EQ(facade->ShowBleedDialog(true), 1);
}

// Cancel leaves BleedWidth at its starting 1.0 and writes no file.
TEST_F(ParameterDialogsTest, BleedCancelHandsNothingBack) {
  WhenShown("KxBleedDialog", [&](QWidget* d) {
    SetValue(d, "dsb_BleedWidth", 9);
    Click(d, "btn_Cancel");
  });
  EXPECT_EQ(facade->ShowBleedDialog(false), 2);
  EXPECT_EQ(facade->BleedWidth, 1.0);
  EXPECT_FALSE(QFile::exists(ConfigFile("coreldraw.db")));
  // The window's close button acts like "取消".
  WhenShown("KxBleedDialog", [&](QWidget* d) { d->close(); });
  EXPECT_EQ(facade->ShowBleedDialog(false), 2);
  EXPECT_FALSE(QFile::exists(ConfigFile("coreldraw.db")));
}

// The spin boxes clamp stored values to their ranges and round them to one decimal. Trace: bleed
// 0.5 shows 1.0 and 2.24 shows 2.2; edge 0.05 shows 0.2 and 1.5 shows 1.0; width 2.26 shows 2.3.
// Save then hands back the shown values, not the stored ones.
TEST_F(ParameterDialogsTest, BleedShowsStoredValuesClampedAndRounded) {
  struct Case {
    double bleed, edge, finalWidth;
    double shownBleed, shownEdge, shownWidth;
  };
  const Case cases[] = {
      {0.5, 0.05, 2.26, 1.0, 0.2, 2.3},
      {2.24, 1.5, 10, 2.2, 1.0, 10},
  };
  for (const Case& c : cases) {
    facade->BleedWidth = c.bleed;
    facade->EdgeFault = c.edge;
    facade->SetFinalSize(c.finalWidth, 5);
    double bleed = 0, edge = 0, width = 0;
    WhenShown("KxBleedDialog", [&](QWidget* d) {
      bleed = Value(d, "dsb_BleedWidth");
      edge = Value(d, "dsb_EdgeFault");
      width = Value(d, "dsb_FinalWidth");
      Click(d, "btn_Save");
    });
    facade->ShowBleedDialog(false);
    EXPECT_DOUBLE_EQ(bleed, c.shownBleed);
    EXPECT_DOUBLE_EQ(edge, c.shownEdge);
    EXPECT_DOUBLE_EQ(width, c.shownWidth);
    // Handed back as shown.
    EXPECT_DOUBLE_EQ(facade->BleedWidth, c.shownBleed);
    EXPECT_DOUBLE_EQ(facade->FinalWidth, c.shownWidth);
  }
}

// OK refuses a height of 0 and leaves the dialog open, yet Save stores 90 by 0 and returns 2. The
// next showing loads width 90, and OK with height 54 returns 1, hands back 90 by 54 and stores the
// height. Cancel leaves the width at 90.
TEST_F(ParameterDialogsTest, StandardSizeProtocol) {
  bool refusedStayedOpen = false;
  WhenShown("KxStandardSizeDialog", [&](QWidget* d) {
    SetValue(d, "dsb_Width", 90);
    SetValue(d, "dsb_Height", 0);
    Click(d, "btn_OK");
    refusedStayedOpen = d->isVisible();
    Click(d, "btn_Save");
  });
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 2);
  EXPECT_TRUE(refusedStayedOpen);
  auto db = StoredOptions();
  EXPECT_EQ(db.standardwidth(), 90);
  EXPECT_EQ(db.standardheight(), 0);

  double shownWidth = 0;
  WhenShown("KxStandardSizeDialog", [&](QWidget* d) {
    shownWidth = Value(d, "dsb_Width");
    SetValue(d, "dsb_Height", 54);
    Click(d, "btn_OK");
  });
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 1);
  EXPECT_EQ(shownWidth, 90);
  double w = 0, h = 0;
  facade->GetStandardSize(w, h);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 54);
  EXPECT_EQ(StoredOptions().standardheight(), 54);

  WhenShown("KxStandardSizeDialog", [&](QWidget* d) {
    SetValue(d, "dsb_Width", 1);
    Click(d, "btn_Cancel");
  });
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 2);
  facade->GetStandardSize(w, h);
  EXPECT_EQ(w, 90);
}

// The reverse-paging answers are kept only in the facade's memory: every opening shows the
// defaults, and no options file is written.
TEST_F(ParameterDialogsTest, ReversePagingStartsFromDefaultsAndStaysInMemory) {
  struct Answer {
    bool doubleFace, uv, doubleUV;
  };
  // Untouched: double-sided pages, no UV, single-sided UV.
  bool shownDoubleFace = false, shownUVChecked = true;
  WhenShown("KxReversePagingDialog", [&](QWidget* d) {
    shownDoubleFace = Child<QRadioButton>(d, "rbtn_DoublePageFace")->isChecked();
    shownUVChecked = Child<QGroupBox>(d, "gb_UVPageFace")->isChecked();
    Click(d, "btn_OK");
  });
  EXPECT_EQ(facade->ShowReversePagingDialog(), 1);
  EXPECT_TRUE(shownDoubleFace);
  EXPECT_FALSE(shownUVChecked);
  Answer a{};
  facade->GetReversePagingOptions(a.doubleFace, a.uv, a.doubleUV);
  EXPECT_TRUE(a.doubleFace);
  EXPECT_FALSE(a.uv);
  EXPECT_FALSE(a.doubleUV);

  // UV checked, "双面" chosen in it, then unchecked again.
  WhenShown("KxReversePagingDialog", [&](QWidget* d) {
    Child<QRadioButton>(d, "rbtn_SinglePageFace")->setChecked(true);
    Child<QGroupBox>(d, "gb_UVPageFace")->setChecked(true);
    Child<QRadioButton>(d, "rbtn_DoubleUVFace")->setChecked(true);
    // The UV face choice made inside the group is reported even after the group is unchecked, so
    // the trace gives doubleFace false, uv false and doubleUV true.
    Child<QGroupBox>(d, "gb_UVPageFace")->setChecked(false);
    Click(d, "btn_OK");
  });
  EXPECT_EQ(facade->ShowReversePagingDialog(), 1);
  facade->GetReversePagingOptions(a.doubleFace, a.uv, a.doubleUV);
  EXPECT_FALSE(a.doubleFace);
  EXPECT_FALSE(a.uv);
  EXPECT_TRUE(a.doubleUV);

  // The next opening shows the defaults again; closing keeps the answers.
  WhenShown("KxReversePagingDialog", [&](QWidget* d) {
    shownDoubleFace = Child<QRadioButton>(d, "rbtn_DoublePageFace")->isChecked();
    shownUVChecked = Child<QGroupBox>(d, "gb_UVPageFace")->isChecked();
    d->close();
  });
  // Closing the window returns 2 and keeps the previous answers.
  EXPECT_EQ(facade->ShowReversePagingDialog(), 2);
  EXPECT_TRUE(shownDoubleFace);
  EXPECT_FALSE(shownUVChecked);
  facade->GetReversePagingOptions(a.doubleFace, a.uv, a.doubleUV);
  EXPECT_FALSE(a.doubleFace);
  EXPECT_TRUE(a.doubleUV);
  EXPECT_FALSE(QFile::exists(ConfigFile("coreldraw.db")));
}

// The bleed dialog is made once and reused, and its mode follows the latest call. Creation is
// logged once and the modal start once per showing, and the window has a fixed size with no
// maximize button.
TEST_F(ParameterDialogsTest, DialogsAreCreatedOnceWithTheirLifeCycleLines) {
  WhenShown("KxBleedDialog", [&](QWidget* d) { Click(d, "btn_Cancel"); });
  facade->ShowBleedDialog(false);
  KxBleedDialog* first = facade->bleedDialog_;
  WhenShown("KxBleedDialog", [&](QWidget* d) { Click(d, "btn_Cancel"); });
  facade->ShowBleedDialog(true);
  EXPECT_EQ(facade->bleedDialog_, first);
  EXPECT_TRUE(first->GetMode());
  EXPECT_EQ(facade->windowLines.count("创建\"出血\"窗口"), 1);
  EXPECT_EQ(facade->windowLines.count("\"出血\"窗口: 启动模态"), 2);
  EXPECT_FALSE(first->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(first->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace
