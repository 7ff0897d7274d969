// The preflight window on a recording facade, direct and threaded, with
// reports made from shapes of the stand-in host; the preflight thread.
#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "windows/KxPreflightWindow.h"

#include <KxPreflightReport.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <preflight/KxPreflightThread.h>
#include <standin/Host.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Exercises the preflight window through a recording facade, with every test run twice by the bool
// parameter, which sets threadedPreflight_ to 1 or 0 so one set of expectations covers direct and
// threaded checks. The fixture opens a one-page document from JSON holding shapes labelled a, b
// and t. Report builds the report the next check hands over, because the onPreflight hook passes
// the current report to the window whenever the window asks the core for a check. The helpers read
// the window's named children and flatten its two-level tree into strings for comparison. Separate
// tests pin the window's slots and the thread's signals in their declared order, and drive
// KxPreflightThread on its own.
class PreflightWindowTest : public ::testing::TestWithParam<bool> {
 protected:
  PreflightWindowTest() {
    // The host window comes first because the facade is built over its handle, and the window is
    // later placed relative to it.
    hostWindow = UiTest::CreateHostWindow(QRect(100, 50, 1000, 700));
    facade = std::make_unique<RecordingFacade>(hostWindow);
    // Set before any window exists, so the first Show already runs in the chosen mode.
    facade->threadedPreflight_ = GetParam() ? 1 : 0;
    // Shape a has a name containing a literal %1 and b has none. The rows later read "名%1#" plus
    // a's id and "#" plus b's id, which shows that a row's text is the name, "#" and the StaticID,
    // with %1 left untouched.
    document = host.openJson(R"({"format":"kx-standin-document","version":1,"name":"Card.cdr","pages":[
      {"name":"正面","size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[
        {"label":"a","type":1,"name":"名%1","box":[0,0,10,10]},
        {"label":"b","type":1,"box":[20,20,30,30]},
        {"label":"t","type":6,"frame":[0,50,20,55],"text":{"string":"a","font":"x","size":10}}]}]}]})");
    // The document has one page, and Report ties every trap to it.
    page = document.Pages().Item(1);
    // The check hands the window the current report, as the core does.
    facade->onPreflight = [this](const wchar_t*) { facade->SetPreflightResults(current.get()); };
  }
  ~PreflightWindowTest() override {
    // The facade and its window were built over hostWindow, so they go before the handle is
    // destroyed.
    facade.reset();
    UiTest::DestroyHostWindow(hostWindow);
  }

  void Report(std::initializer_list<std::pair<const char*, std::vector<int>>> entries) {
    // Replacing current frees the previous report even while the window may still show rows that
    // point into it. Each entry adds one shape with its list of codes, and an empty initializer
    // gives a report with no traps.
    current = std::make_unique<KxPreflightReport>(L"Card.cdr");
    for (const auto& entry : entries) current->AddTraps(page, document.byLabel(entry.first), {}, entry.second);
  }

  KxPreflightWindow* Show() {
    // The window puts an all-pages entry in front of the two page entries, so the combo holds
    // three. Showing also starts a check of that entry at once.
    facade->ShowPreflightWindow(L"Card.cdr", L"16", {L"1:正面", L"2:背面"});
    return facade->GetPreflightWindow();
  }

  template <class T>
  T* Field(const char* name) {
    // Looks on the current window. A missing child records a failure that names it and returns
    // nullptr.
    T* field = facade->GetPreflightWindow()->findChild<T*>(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
  }

  // The tree as "depth|column 0|column 1" lines.
  QStringList Tree() {
    // The cast assumes a QStandardItemModel. Only two levels are read: type rows, whose column 1
    // is a count, and their object rows, whose column 1 is a page name.
    auto* model = static_cast<QStandardItemModel*>(Field<QTreeView>("tv_TrapTree")->model());
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
      rows << "0|" + model->item(r, 0)->text() + "|" + model->item(r, 1)->text();
      for (int c = 0; c < model->item(r, 0)->rowCount(); ++c)
        rows << "1|" + model->item(r, 0)->child(c, 0)->text() + "|" + model->item(r, 0)->child(c, 1)->text();
    }
    return rows;
  }

  QModelIndex ChildIndex(int row, int child, int column = 0) {
    auto* model = Field<QTreeView>("tv_TrapTree")->model();
    // Index of the child-th object row under top-level row `row`. For example, ChildIndex(0, 1) is
    // the second object under the first type row.
    return model->index(child, column, model->index(row, 0));
  }

  // The id as decimal text, as it follows "#" in object rows.
  QString Id(const char* label) { return QString::number(document.byLabel(label).StaticID()); }

  standin::Host host;
  kxhost::Document document;
  kxhost::Page page;
  HWND hostWindow = nullptr;
  std::unique_ptr<RecordingFacade> facade;
  // Owned here. The window only receives a raw pointer, which is why refilling matters in
  // RefillWithAChildRowCurrentLocatesNothing.
  std::unique_ptr<KxPreflightReport> current;
};

TEST_P(PreflightWindowTest, ShowingFillsThePagesChecksAndListsTheProblems) {
  // Shape a has two codes and b has one, which gives a type row counting 2 (a and b) and a type
  // row counting 1 (a alone).
  Report({{"a", {14, 20}}, {"b", {14}}});
  KxPreflightWindow* window = Show();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(facade->IsPreflightWindowVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("印前检查"));
  EXPECT_EQ(Field<QLineEdit>("txb_DocName")->text(), "Card.cdr");
  EXPECT_EQ(Field<QLineEdit>("txb_DocVersion")->text(), "16");
  auto* pages = Field<QComboBox>("ddl_selectPage");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->itemText(0), QString::fromUtf8("所有页"));
  EXPECT_EQ(pages->itemText(2), QString::fromUtf8("2:背面"));
  // Show alone produced exactly one core call: the check of the all-pages entry.
  EXPECT_EQ(facade->coreCalls, QStringList{QString::fromUtf8("Preflight 所有页")});
  // Placed right of the host's right edge by 70 and 200 below its top.
  EXPECT_EQ(window->pos(), QPoint(1100 - window->width() - 70, 250));

  // Each object row shows its page name in column 1. An unnamed shape such as b shows only "#" and
  // its id.
  EXPECT_EQ(Tree(), (QStringList{QString::fromUtf8("0|RGB色|2"),
                                 QString::fromUtf8("1|名%1#") + Id("a") + QString::fromUtf8("|正面"),
                                 "1|#" + Id("b") + QString::fromUtf8("|正面"), QString::fromUtf8("0|文字未转曲|1"),
                                 QString::fromUtf8("1|名%1#") + Id("a") + QString::fromUtf8("|正面")}));
  auto* model = static_cast<QStandardItemModel*>(Field<QTreeView>("tv_TrapTree")->model());
  // Only the second type row is coloured red.
  EXPECT_EQ(model->item(1, 0)->foreground().color(), QColor(255, 0, 0)) << "live text in red";
  EXPECT_NE(model->item(0, 0)->foreground().color(), QColor(255, 0, 0));
  EXPECT_TRUE(Field<QPushButton>("btn_Fix")->isEnabled());
  EXPECT_TRUE(Field<QPushButton>("btn_Redetect")->isEnabled());
  EXPECT_FALSE(Field<QProgressBar>("pb_Preflight")->isVisible());
}

TEST_P(PreflightWindowTest, AnEmptyOrNullReportEmptiesTheTree) {
  Report({{"a", {14}}});
  Show();
  // The window still shows the old rows at this point. Only SetPreflightResults replaces them.
  Report({});
  facade->SetPreflightResults(current.get());
  EXPECT_TRUE(Tree().isEmpty());
  EXPECT_FALSE(Field<QPushButton>("btn_Fix")->isEnabled());
  Report({{"a", {14}}});
  facade->SetPreflightResults(current.get());
  // A null report clears the tree and leaves the window with no report at all.
  facade->SetPreflightResults(nullptr);
  EXPECT_TRUE(Tree().isEmpty());
  EXPECT_EQ(facade->GetPreflightWindow()->GetReport(), nullptr);
  EXPECT_FALSE(Field<QPushButton>("btn_Fix")->isEnabled());
}

TEST_P(PreflightWindowTest, RefillWithAChildRowCurrentLocatesNothing) {
  Report({{"a", {14}}, {"b", {14}}});
  Show();
  auto* tree = Field<QTreeView>("tv_TrapTree");
  // Making an object row current asks the core to locate that shape once.
  tree->setCurrentIndex(ChildIndex(0, 1));
  EXPECT_EQ(facade->coreCalls.count("LocatePreflightObject"), 1);
  // The old rows point into the report the refill frees: no locate may follow.
  Report({{"b", {20}}});
  // The refill is applied twice so that both refills, the one that replaces the freed rows and the
  // one with the same report, are shown to leave the locate count at one.
  facade->SetPreflightResults(current.get());
  facade->SetPreflightResults(current.get());
  EXPECT_EQ(facade->coreCalls.count("LocatePreflightObject"), 1);
  // One code for b gives one type row plus one object row.
  EXPECT_EQ(Tree().size(), 2);
}

TEST_P(PreflightWindowTest, SelectingRowsLocatesAndDropsDeletedShapes) {
  Report({{"a", {14, 17}}, {"b", {14}}});
  Show();
  auto* tree = Field<QTreeView>("tv_TrapTree");
  tree->setCurrentIndex(ChildIndex(0, 0));
  EXPECT_EQ(facade->coreCalls.count("LocatePreflightObject"), 1);
  // Column 1 of the same row is not a new row, so no further locate happens.
  tree->setCurrentIndex(ChildIndex(0, 0, 1));
  EXPECT_EQ(facade->coreCalls.count("LocatePreflightObject"), 1) << "another column of the same row";

  // The shape is gone: its rows go, and the type row it was the last of.
  facade->locateResult = 0;
  tree->setCurrentIndex(ChildIndex(0, 0));  // moves from the second column: row unchanged
  // This locates b, gets zero and removes b's row. The first type row keeps showing 2.
  tree->setCurrentIndex(ChildIndex(0, 1));
  EXPECT_EQ(facade->coreCalls.count("LocatePreflightObject"), 2);
  EXPECT_EQ(Tree(),
            (QStringList{
                QString::fromUtf8("0|RGB色|2"), QString::fromUtf8("1|名%1#") + Id("a") + QString::fromUtf8("|正面"),
                QString::fromUtf8("0|4色灰黑|1"), QString::fromUtf8("1|名%1#") + Id("a") + QString::fromUtf8("|正面")}))
      << "the count of a row that stays is left as it was";
  // This locates a under the second type row and gets zero, so a's rows go under both types. Both
  // type rows, now without objects, go as well.
  tree->setCurrentIndex(ChildIndex(1, 0));
  EXPECT_EQ(facade->coreCalls.count("LocatePreflightObject"), 3);
  EXPECT_TRUE(Tree().isEmpty());
  // The report behind the window loses the traps too, not only the tree.
  EXPECT_TRUE(facade->GetPreflightWindow()->GetReport()->GetTrapObjects().empty());
  EXPECT_FALSE(Field<QPushButton>("btn_Fix")->isEnabled());
}

TEST_P(PreflightWindowTest, ProcessingARowRepairsAndDropsIt) {
  Report({{"a", {14}}, {"b", {14}}});
  KxPreflightWindow* window = Show();
  // An object row repairs just that object and drops it, going from three lines to two.
  window->OnProcessClicked(ChildIndex(0, 0));
  EXPECT_EQ(facade->coreCalls.count("FixPreflightObject"), 1);
  EXPECT_EQ(Tree().size(), 2);
  // A type row sends one repair covering its objects and stays in the tree with its remaining
  // line.
  window->OnProcessClicked(Field<QTreeView>("tv_TrapTree")->model()->index(0, 0));  // the type row: all its objects
  EXPECT_EQ(facade->coreCalls.count("FixPreflightObject"), 2);
  EXPECT_EQ(Tree().size(), 2) << "a type row stays";
}

TEST_P(PreflightWindowTest, AutoFixRepairsThenChecksTheChosenPage) {
  Report({{"a", {14}}, {"b", {14}}});
  Show();
  auto* pages = Field<QComboBox>("ddl_selectPage");
  pages->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to reach the
  // page slot, which checks only that page.
  emit pages->activated(1);
  EXPECT_EQ(facade->coreCalls.last(), QString::fromUtf8("Preflight 1:正面"));
  facade->coreCalls.clear();
  QSignalSpy progress(facade.get(), &IKxCorelDRAWUI::FixProgressChanged);
  // After the repair, the new check reports only b, so the tree keeps one problem.
  facade->onPreflight = [this](const wchar_t*) {
    Report({{"b", {14}}});
    facade->SetPreflightResults(current.get());
  };
  Field<QPushButton>("btn_Fix")->click();
  // The check that follows the repair uses the chosen page, not the all-pages entry.
  EXPECT_EQ(facade->coreCalls, (QStringList{"PreflightFix", QString::fromUtf8("Preflight 1:正面")}));
  ASSERT_EQ(facade->fixedReports.size(), 1u);
  // The facade receives a different pointer from the window's own report.
  EXPECT_NE(facade->fixedReports[0], facade->GetPreflightWindow()->GetReport()) << "a copy is repaired";
  EXPECT_EQ(Tree().size(), 2) << "the remaining problem";
  EXPECT_TRUE(Field<QPushButton>("btn_Fix")->isEnabled());
  EXPECT_TRUE(Field<QPushButton>("btn_Redetect")->isEnabled());
  EXPECT_TRUE(Field<QTreeView>("tv_TrapTree")->isEnabled());
}

TEST_P(PreflightWindowTest, AutoFixOfADeletedShapeRepairsNothingAndChecksAgain) {
  Report({{"a", {14}}, {"b", {14}}});
  Show();
  // The shape is deleted after the check, so the window's report still lists it.
  document.byLabel("b").Delete();
  facade->coreCalls.clear();
  Report({{"a", {14}}});
  Field<QPushButton>("btn_Fix")->click();
  // No PreflightFix call at all, only a check of the all-pages entry, which now yields a's rows.
  EXPECT_EQ(facade->coreCalls, (QStringList{QString::fromUtf8("Preflight 所有页")}));
  EXPECT_EQ(Tree().size(), 2);
}

TEST_P(PreflightWindowTest, ClosingTheDocumentDeactivationAndCloseAll) {
  Report({{"a", {14}}});
  Show();
  facade->OnDocumentClosed(L"other.cdr");
  EXPECT_TRUE(facade->IsPreflightWindowVisible());
  // Names are compared without regard to case: "CARD.CDR" closes the window showing "Card.cdr",
  // and its fields and tree are emptied.
  facade->OnDocumentClosed(L"CARD.CDR");
  EXPECT_FALSE(facade->IsPreflightWindowVisible());
  EXPECT_TRUE(Field<QLineEdit>("txb_DocName")->text().isEmpty());
  EXPECT_TRUE(Field<QLineEdit>("txb_DocVersion")->text().isEmpty());
  EXPECT_TRUE(Tree().isEmpty());

  // Showing again after a close works on the same window.
  Show();
  facade->HidePreflightWindow();
  EXPECT_FALSE(facade->IsPreflightWindowVisible());
  facade->windowLines.clear();
  // CloseAll destroys the window and records a destruction line in windowLines.
  facade->CloseAll();
  EXPECT_EQ(facade->GetPreflightWindow(), nullptr);
  EXPECT_TRUE(facade->windowLines.contains(QString::fromUtf8("销毁\"印前检查\"窗口")));
  facade->CloseAll();  // harmless twice
  // With the window gone, hiding and handing over results have nothing to act on and leave it
  // invisible.
  facade->HidePreflightWindow();
  facade->SetPreflightResults(nullptr);
  EXPECT_FALSE(facade->IsPreflightWindowVisible());
}

TEST_P(PreflightWindowTest, ThreadedChecksAndRepairsKeepTheWindowBusyUntilTheirSignal) {
  const bool threaded = GetParam();
  Report({{"a", {14}}, {"b", {14}}});
  Show();
  auto* bar = Field<QProgressBar>("pb_Preflight");
  auto* redetect = Field<QPushButton>("btn_Redetect");
  auto* fix = Field<QPushButton>("btn_Fix");
  auto* tree = Field<QTreeView>("tv_TrapTree");
  // What the window shows while the core works: bar, its maximum and value, the three controls.
  auto state = [&] {
    // Six space-separated fields, for example "bar 2 1 - - -", which reads as bar shown, maximum
    // 2, value 1 and all three controls disabled.
    return QStringList{bar->isVisible() ? "bar" : "hidden", QString::number(bar->maximum()),
                       QString::number(bar->value()),       redetect->isEnabled() ? "redetect" : "-",
                       fix->isEnabled() ? "fix" : "-",      tree->isEnabled() ? "tree" : "-"}
        .join(' ');
  };
  QString duringCheck, duringFix;
  // Captures the window while the check runs, before the report arrives.
  facade->onPreflight = [&](const wchar_t*) {
    duringCheck = state();
    facade->SetPreflightResults(current.get());
  };
  facade->onFix = [&](KxPreflightReport*) {
    // Reports one step before capturing, so the value field shows 1.
    facade->SetFixProgress(1);
    duringFix = state();
  };
  facade->debugLines.clear();
  redetect->click();
  EXPECT_TRUE(facade->debugLines.contains(QString::fromUtf8(threaded ? "开始线程检查陷阱项..." : "检查陷阱项...")))
      << facade->debugLines.join('\n').toStdString();
  if (threaded) {
    // A maximum of 0 makes a QProgressBar show a busy indicator rather than a percentage. While a
    // threaded check runs, all three controls are disabled.
    EXPECT_EQ(duringCheck.section(' ', 0, 1), "bar 0") << "a busy indicator";
    EXPECT_EQ(duringCheck.section(' ', 3), "- - -") << duringCheck.toStdString();
  } else {
    // A direct check runs with the bar hidden and every control left enabled.
    EXPECT_TRUE(duringCheck.startsWith("hidden"));
    EXPECT_EQ(duringCheck.section(' ', 3), "redetect fix tree") << duringCheck.toStdString();
  }

  fix->click();
  if (threaded) {
    // The maximum of 2 comes from the two listed objects and the value of 1 from
    // SetFixProgress(1).
    EXPECT_EQ(duringFix, "bar 2 1 - - -") << duringFix.toStdString() << ": one step per listed object";
  } else {
    EXPECT_TRUE(duringFix.startsWith("hidden"));
    // A direct repair disables only the fix button while it runs.
    EXPECT_EQ(duringFix.section(' ', 3), "redetect - tree") << duringFix.toStdString();
  }
  // After both operations finish, in either mode, the bar is hidden and all controls are enabled
  // again.
  EXPECT_EQ(state().section(' ', 0, 0), "hidden") << state().toStdString();
  EXPECT_EQ(state().section(' ', 3), "redetect fix tree") << state().toStdString();
}

TEST(PreflightWindowMetaObject, SlotsAndThreadSignalsInTheirOrder) {
  auto names = [](const QMetaObject& meta, QMetaMethod::MethodType type) {
    QStringList list;
    // Starting at methodOffset counts only methods the class declares itself, not those inherited
    // from QWidget.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
      if (meta.method(i).methodType() == type) list << QString::fromLatin1(meta.method(i).methodSignature());
    }
    return list;
  };
  EXPECT_STREQ(KxPreflightWindow::staticMetaObject.className(), "KxPreflightWindow");
  // The comparison depends on order, and moc lists methods in declaration order, so reordering the
  // slot declarations fails this test.
  EXPECT_EQ(names(KxPreflightWindow::staticMetaObject, QMetaMethod::Slot),
            (QStringList{"OnRedetect()", "OnRedetectSuccess()", "OnFixAll()", "OnFixSuccess()",
                         "OnProcessClicked(QModelIndex)", "OnTrapTreeChanged(QModelIndex,QModelIndex)",
                         "OnSelectPage(QString)"}));
  EXPECT_EQ(names(KxUI::Threads::KxPreflightThread::staticMetaObject, QMetaMethod::Signal),
            (QStringList{"RedetectSuccess()", "RedetectFailed(QString)", "FixSuccess()", "FixFailed(QString)"}));
}

// Names the two instances Direct and Threaded after the bool.
INSTANTIATE_TEST_SUITE_P(DirectAndThreaded, PreflightWindowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Threaded" : "Direct"; });

TEST(PreflightThread, StartRunsTheWorkAtOnceOnACopy) {
  standin::Host host;
  kxhost::Document document = host.openJson(R"({"format":"kx-standin-document","version":1,"pages":[
      {"size":[100,100],"layers":[{"kind":"guides","name":"g"},{"name":"L","shapes":[
        {"label":"a","type":1,"box":[0,0,10,10]}]}]}]})");
  RecordingFacade facade;
  KxUI::Threads::KxPreflightThread thread(&facade, facade.GetLogger(), nullptr);
  QSignalSpy redetect(&thread, &KxUI::Threads::KxPreflightThread::RedetectSuccess);
  QSignalSpy fix(&thread, &KxUI::Threads::KxPreflightThread::FixSuccess);

  // When Start returns, the check has already run, its success signal has been emitted and the
  // thread is not running.
  thread.Start(true, QString::fromUtf8("所有页"), nullptr);
  EXPECT_EQ(facade.coreCalls, QStringList{QString::fromUtf8("Preflight 所有页")});
  EXPECT_EQ(redetect.count(), 1);
  EXPECT_FALSE(thread.isRunning());

  // A repair with no report still reaches the facade with nullptr and is followed by FixSuccess.
  thread.Start(false, QString(), nullptr);
  EXPECT_EQ(facade.fixedReports, std::vector<const KxPreflightReport*>{nullptr});
  EXPECT_EQ(fix.count(), 1);

  auto report = std::make_unique<KxPreflightReport>(L"doc");
  report->AddTrap(document.Pages().Item(1), document.byLabel("a"), {}, 14);
  // The thread keeps its own copy, and GetFixList is the pointer the facade received, so the
  // report passed in can be freed at once.
  thread.Start(false, QString(), report.get());
  report.reset();  // the caller may free its report at once
  ASSERT_NE(thread.GetFixList(), nullptr);
  EXPECT_EQ(thread.GetFixList()->GetTrapObjects().size(), 1u);
  EXPECT_EQ(facade.fixedReports.back(), thread.GetFixList());

  // A listed shape deleted since: nothing repaired, the success still follows.
  report = std::make_unique<KxPreflightReport>(L"doc");
  report->AddTrap(document.Pages().Item(1), document.byLabel("a"), {}, 14);
  document.byLabel("a").Delete();
  thread.Start(false, QString(), report.get());
  // The count stays at 2, so the deleted shape reached no repair, while FixSuccess rose from 2 to
  // 3.
  EXPECT_EQ(facade.fixedReports.size(), 2u);
  EXPECT_EQ(fix.count(), 3);
}

}  // namespace
