// Dialog steps on real Qt widgets: values set and read as a person would,
// tables and trees, waiting for fields, and the failures a script must see.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <fstream>
#include <string>

#include "PlatformTestApp.h"
#include "kxplatform/DialogSteps.h"
#include "kxplatform/ScriptedDialogs.h"
#include "kxplatform/Watchdog.h"

namespace {

using kx::test::DialogStep;
using kx::test::DialogSteps;
using kx::test::StepAction;

// Creates a child of dialog, names it so steps can find it by objectName, and appends it to the
// dialog's layout. The dialog must already have a layout, and every caller here gives it a
// QVBoxLayout first.
template <class T>
T* Add(QDialog* dialog, const char* name) {
  auto* w = new T(dialog);
  w->setObjectName(name);
  dialog->layout()->addWidget(w);
  return w;
}

// A form with one field of each kind.
struct Form : QDialog {
  Form() {
    setObjectName("Form");
    // Steps can name this dialog by its object name Form or by this title, as the first test does
    // at the second showing.
    setWindowTitle("表单");
    new QVBoxLayout(this);
    spin = Add<QDoubleSpinBox>(this, "dsb");
    spin->setRange(0, 10);
    combo = Add<QComboBox>(this, "combo");
    combo->addItems({"a", "b", "c"});
    // activated fires for a user's choice but not for setCurrentIndex, so this records whether a
    // step picked the item as a person would.
    connect(combo, QOverload<int>::of(&QComboBox::activated), [this](int i) { activated = i; });
    editable = Add<QComboBox>(this, "ecombo");
    editable->setEditable(true);
    edit = Add<QLineEdit>(this, "edit");
    check = Add<QCheckBox>(this, "check");
    // clicked comes from a click or click() but not from setChecked, so checkClicks tells a real
    // click from a programmatic change.
    connect(check, &QCheckBox::clicked, [this] { ++checkClicks; });
    // Both radio buttons share the object name craft, so a step must pick one by its text as
    // craft[TEXT]. The failure cases test the bare name.
    film = Add<QRadioButton>(this, "craft");
    film->setText("覆膜");
    foil = Add<QRadioButton>(this, "craft");
    foil->setText("烫金");
    film->setChecked(true);
    disabled = Add<QPushButton>(this, "off");
    disabled->setEnabled(false);
    ok = Add<QPushButton>(this, "ok");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }
  QDoubleSpinBox* spin;
  QComboBox *combo, *editable;
  QLineEdit* edit;
  QCheckBox* check;
  QRadioButton *film, *foil;
  QPushButton *disabled, *ok;
  int activated = -1;
  int checkClicks = 0;
};

class DialogStepsTest : public ::testing::Test {
 protected:
  DialogStepsTest() { kxtest::App(); }
  kx::test::Watchdog watchdog{std::chrono::seconds(30)};
};

TEST_F(DialogStepsTest, StepsRunInsideTheDialogsLoopShowingAfterShowing) {
  DialogSteps steps;
  steps.Set("Form", "dsb", "2.5");
  steps.Set("Form", "combo", "2");
  steps.Set("Form", "ecombo", "自由文本");
  steps.Set("Form", "edit", "hello");
  steps.Set("Form", "check", "1");
  steps.Set("Form", "craft[烫金]", "1");
  // Show steps record the field's displayed text in Shown(), and the spin box reads back as 2.50
  // with its two decimals.
  steps.Show("Form", "dsb");
  steps.Show("Form", "craft[烫金]");
  // Clicking ok accepts the dialog and ends the first showing. The steps queued after it wait for
  // the next exec().
  steps.Click("Form", "ok");
  steps.Show("表单", "edit");  // by title, at the next showing
  // The Close rejects the second showing, which is why that exec() returns Rejected below.
  steps.Close("表单");
  Form form;
  ASSERT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(form.spin->value(), 2.5);
  EXPECT_EQ(form.combo->currentIndex(), 2);
  EXPECT_EQ(form.activated, 2) << "picked as a user picks";
  EXPECT_EQ(form.editable->currentText(), "自由文本");
  EXPECT_EQ(form.edit->text(), "hello");
  EXPECT_TRUE(form.check->isChecked());
  EXPECT_EQ(form.checkClicks, 1) << "a real click";
  EXPECT_TRUE(form.foil->isChecked());
  EXPECT_FALSE(form.film->isChecked());

  EXPECT_EQ(form.exec(), QDialog::Rejected);
  // Shown() collects the Show results across both showings, in the order they ran.
  EXPECT_EQ(steps.Shown(), (std::vector<std::string>{"dsb 2.50", "craft[烫金] checked", "edit hello"}));
  EXPECT_TRUE(steps.Failures().empty());
  EXPECT_TRUE(steps.Reports().empty());
  EXPECT_TRUE(steps.Unused().empty());

  // A modal dialog with no step left is closed at once, and reported.
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  ASSERT_EQ(steps.Reports().size(), 1u);
  // The report names the unexpected dialog by object name followed by its quoted title.
  EXPECT_NE(steps.Reports()[0].find("Form \"表单\""), std::string::npos) << steps.Reports()[0];
}

TEST_F(DialogStepsTest, GrabSavesTheDialogAsItsEarlierStepsLeftIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string picture = dir.filePath("form.png").toStdString();
  DialogSteps steps;
  steps.Set("Form", "edit", "hello");
  // The grab runs after the Set queued before it, so the picture shows the form with hello filled
  // in.
  steps.GrabWhenShown("Form", picture);
  // A grab into a folder that does not exist must fail, and the failure message must start with
  // the step's location s.txt:4.
  steps.Queue("Form", {StepAction::Grab, "", dir.filePath("no-such-folder/form.png").toStdString(), "s.txt:4"});
  Form form;
  // No step closes the form: the failing grab ends the showing, which lets exec() return.
  form.exec();
  const QImage grabbed(QString::fromStdString(picture));
  ASSERT_FALSE(grabbed.isNull());
  EXPECT_EQ(grabbed.size(), form.grab().size());
  // A picture that cannot be written fails the step and ends the showing.
  ASSERT_EQ(steps.Failures().size(), 1u);
  EXPECT_NE(steps.Failures()[0].find("s.txt:4: dialog Form grab "), std::string::npos) << steps.Failures()[0];
  EXPECT_NE(steps.Failures()[0].find("cannot write"), std::string::npos) << steps.Failures()[0];
}

TEST_F(DialogStepsTest, FailuresNameTheStepAndEndTheShowing) {
  struct Case {
    DialogStep step;
    std::string message;
  };
  // Each case is one failure a script can hit, with text its message must contain. The full
  // messages show the form: location, dialog name, action, field and value, then the reason.
  const Case cases[] = {
      {{StepAction::Click, "nope", "", "s.txt:3"}, "s.txt:3: dialog Form click nope: there is no field nope"},
      {{StepAction::Set, "dsb", "11", "s.txt:4"}, "s.txt:4: dialog Form set dsb=11: dsb takes 0 to 10, not '11'"},
      {{StepAction::Set, "dsb", "2mm", "s.txt:5"}, "dsb takes a number, not '2mm'"},
      {{StepAction::Set, "combo", "3", "s.txt:6"}, "combo has no item 3 (it has 3)"},
      {{StepAction::Set, "check", "yes", "s.txt:7"}, "check takes 0 or 1, not 'yes'"},
      {{StepAction::Click, "off", "", "s.txt:8"}, "s.txt:8: dialog Form click off: off is disabled"},
      {{StepAction::Set, "craft", "1", "s.txt:9"}, "2 fields are named craft; pick one with craft[TEXT]"},
      {{StepAction::Set, "craft[覆膜]", "0", "s.txt:10"}, "is a radio button: set another one to 1 instead"},
      {{StepAction::Click, "dsb", "", "s.txt:11"}, "dsb is not a button"},
  };
  for (const Case& c : cases) {
    DialogSteps steps;
    // A short wait makes the missing field nope fail quickly instead of being waited for as a late
    // field.
    steps.SetFieldTimeout(std::chrono::milliseconds(200));
    steps.Queue("Form", c.step);
    steps.Click("Form", "ok");  // dropped with the failing step
    Form form;
    // The failure ends the showing by rejecting the dialog, so the queued ok click never runs.
    EXPECT_EQ(form.exec(), QDialog::Rejected) << c.message;
    ASSERT_EQ(steps.Failures().size(), 1u) << c.message;
    EXPECT_NE(steps.Failures()[0].find(c.message), std::string::npos) << steps.Failures()[0];
    // Steps dropped along with a failing step do not count as unused.
    EXPECT_TRUE(steps.Unused().empty());
  }
}

TEST_F(DialogStepsTest, StepsWaitForFieldsAndRowsThatComeLater) {
  DialogSteps steps;
  steps.Set("Late", "list", "1");
  steps.Click("Late", "ok");
  QDialog dialog;
  dialog.setObjectName("Late");
  new QVBoxLayout(&dialog);
  auto* list = Add<QListWidget>(&dialog, "list");
  auto* ok = Add<QPushButton>(&dialog, "ok");
  // ok starts disabled, so the Click step must wait until the timer enables it rather than fail as
  // disabled.
  ok->setEnabled(false);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  // As a catalogue thread fills the list and enables the button later.
  QTimer::singleShot(300, [&] {
    list->addItems({"first", "second"});
    ok->setEnabled(true);
  });
  // Accepted shows that the Click waited out the 300 ms delay and the Set found row 1 once the
  // rows arrived.
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(steps.Failures().empty());
}

TEST_F(DialogStepsTest, TablesAndTreesByRowAndCell) {
  DialogSteps steps;
  QDialog dialog;
  dialog.setObjectName("Views");
  new QVBoxLayout(&dialog);
  auto* table = Add<QTableWidget>(&dialog, "table");
  table->setRowCount(2);
  table->setColumnCount(2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) table->setItem(r, c, new QTableWidgetItem(QString("r%1c%2").arg(r).arg(c)));
  auto* cellButton = new QPushButton("删除");
  int cellClicks = 0;
  QObject::connect(cellButton, &QPushButton::clicked, [&] { ++cellClicks; });
  delete table->takeItem(0, 1);  // the button's text shows instead
  // Cell 0,1 now holds a widget, so table[0,1] clicks this button and dumps show its text.
  table->setCellWidget(0, 1, cellButton);
  auto* tree = Add<QTreeWidget>(&dialog, "tree");
  tree->setColumnCount(2);
  auto* parent = new QTreeWidgetItem(tree, {"纸张", "2"});
  new QTreeWidgetItem(parent, {"铜版纸", "1"});
  new QTreeWidgetItem(parent, {"哑粉纸", "1"});
  new QTreeWidgetItem(tree, {"工艺", "0"});
  QModelIndex clicked;
  QObject::connect(tree, &QTreeView::clicked, [&](const QModelIndex& i) { clicked = i; });
  auto* ok = Add<QPushButton>(&dialog, "ok");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

  // table[R,C] addresses a cell by row and then column, both counted from 0.
  steps.Set("Views", "table[1,1]", "新值");
  steps.Click("Views", "table[0,1]");
  steps.Show("Views", "table[1,1]");
  // Show on a whole view records one tab-separated line per row: the name, the depth, then the
  // cell texts.
  steps.Show("Views", "table");
  // Tree rows are counted depth first, as the Show dump lists them: 0 is the top item 纸张, and 1
  // and 2 are its children, so 2 selects 哑粉纸.
  steps.Set("Views", "tree", "2");
  steps.Show("Views", "tree");
  steps.Click("Views", "ok");
  dialog.resize(400, 600);
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(steps.Failures().empty()) << steps.Failures()[0];
  EXPECT_EQ(table->item(1, 1)->text(), "新值");
  EXPECT_EQ(cellClicks, 1);
  EXPECT_EQ(tree->currentItem()->text(0), "哑粉纸");
  EXPECT_EQ(clicked.data().toString(), "哑粉纸") << "made current by a click";
  EXPECT_EQ(steps.Shown(), (std::vector<std::string>{
                               "table[1,1] 新值",
                               "table\t0\tr0c0\t删除",
                               "table\t0\tr1c0\t新值",
                               "tree\t0\t纸张\t2",
                               "tree\t1\t铜版纸\t1",
                               "tree\t1\t哑粉纸\t1",
                               "tree\t0\t工艺\t0",
                           }));
}

TEST_F(DialogStepsTest, NamesThatNeverShowAndStepsLeftAreReported) {
  DialogSteps steps;
  steps.Queue("Missing", {StepAction::Click, "ok", "", "s.txt:2"});
  // The Close comes first, so the Show queued after it for the same dialog is left over.
  steps.Queue("Form", {StepAction::Close, "", "", "s.txt:3"});
  steps.Queue("Form", {StepAction::Show, "dsb", "", "s.txt:4"});
  Form form;
  form.exec();
  // Missing never appears, so its step is left unused too. Unused() lists Form's leftover step
  // before Missing's, not in queue order.
  EXPECT_EQ(steps.NeverShown(), std::vector<std::string>{"Missing"});
  EXPECT_EQ(steps.Unused(),
            (std::vector<std::string>{"s.txt:4: dialog Form show dsb", "s.txt:2: dialog Missing click ok"}));
}

TEST_F(DialogStepsTest, ModelessWindowsAtOnce) {
  DialogSteps steps;
  steps.SetFieldTimeout(std::chrono::milliseconds(200));
  // StateOf needs no step. It gives Absent before the widget exists, Hidden once it exists but is
  // not shown, and Visible after show(); the window is also found by its title.
  EXPECT_EQ(DialogSteps::StateOf("Form"), kx::test::WindowState::Absent);
  Form form;
  EXPECT_EQ(DialogSteps::StateOf("Form"), kx::test::WindowState::Hidden);
  form.show();
  EXPECT_EQ(DialogSteps::StateOf("表单"), kx::test::WindowState::Visible);
  // RunNow runs a step at once on a window that is already shown, with no exec() involved.
  steps.RunNow("Form", {StepAction::Set, "edit", "abc", "w.txt:1"});
  EXPECT_EQ(steps.RunNow("Form", {StepAction::Show, "edit", "", "w.txt:2"}), std::vector<std::string>{"edit abc"});
  try {
    steps.RunNow("Form", {StepAction::Click, "off", "", "w.txt:3"});
    ADD_FAILURE() << "a disabled button was clicked";
  } catch (const kx::test::DialogStepError& e) {
    // For a modeless window the message says window instead of dialog, and rfind at 0 checks that
    // it starts the message.
    EXPECT_EQ(std::string(e.what()).rfind("w.txt:3: window Form click off: off is disabled", 0), 0u) << e.what();
  }
  // Naming a window that does not exist throws.
  EXPECT_THROW(steps.RunNow("Other", {StepAction::Show, "x", "", ""}), kx::test::DialogStepError);
  QTemporaryDir dir;
  const std::string png = dir.filePath("form.png").toStdString();
  steps.Grab("Form", png);
  QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), form.size());
  form.hide();
  EXPECT_EQ(DialogSteps::StateOf("Form"), kx::test::WindowState::Hidden);
  EXPECT_TRUE(steps.Reports().empty()) << "modeless windows are not closed";
}

TEST_F(DialogStepsTest, FileDialogRecordsTheProposedPath) {
  QTemporaryDir dir;
  const QString log = dir.filePath("msgbox.log");
  // Points the dialog log at a file in the temporary folder, and the lines read back below come
  // from it.
  setenv("KX_MSGBOX_LOG", log.toUtf8().constData(), 1);
  {
    kx::test::ScriptedDialogs dialogs;
    dialogs.ExpectFileDialog(L"", (dir.path() + "/chosen.pdf").toStdWString());
    // The empty second answer acts as a cancel, so getExistingDirectory returns an empty string.
    dialogs.ExpectFileDialog(L"", L"");
    DialogSteps steps;  // file dialogs are no steps' business
    EXPECT_EQ(QFileDialog::getSaveFileName(nullptr, "发布PDF", dir.path() + "/名片.pdf", "PDF (*.pdf)"),
              dir.path() + "/chosen.pdf");
    EXPECT_TRUE(QFileDialog::getExistingDirectory(nullptr, "选择目录", dir.path()).isEmpty());
    EXPECT_TRUE(steps.Reports().empty());
  }
  unsetenv("KX_MSGBOX_LOG");
  std::ifstream in(log.toStdString());
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // Each log line holds kind, title, proposed path and answer, separated by tabs. The cancelled
  // request ends with an empty answer.
  EXPECT_EQ(first, "FileDialog\t发布PDF\t" + dir.path().toStdString() + "/名片.pdf\t" + dir.path().toStdString() +
                       "/chosen.pdf");
  EXPECT_EQ(second, "FileDialog\t选择目录\t" + dir.path().toStdString() + "\t");
}

}  // namespace
