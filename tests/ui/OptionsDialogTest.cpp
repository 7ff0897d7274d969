// The settings dialog, alone and through the facade: the PDF preset, the
// quick sizes, the product-model table and what "保存", "取消" and "退出" do.

#include "FacadeFixture.h"
#include "KxProductModelRecord.h"
#include "RecordingContextServices.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"
#include "dialogs/KxOptionsDialog.h"

#include <kxplatform/ScriptedDialogs.h>
#include <windows.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

namespace {

using KxUI::ProtoBuf::KxProductModelSize;
using UiTest::Child;
using UiTest::WhenShown;

// Returns a heap record that the caller owns and must delete; the two counts fill ModelNumH and
// ModelNumV in that order.
KxProductModelRecord* Model(const char* name, int across, int down, double width, double height) {
  return new KxProductModelRecord{name, across, down, width, height};
}

// Writes a KxProductModelSize message to `path` with one list entry per record, kept in the given
// order, in the format the facade reads its models from.
void WriteModels(const QString& path, std::initializer_list<KxProductModelRecord> models) {
  KxProductModelSize db;
  for (const KxProductModelRecord& model : models) {
    auto* entry = db.add_productmodelsizelist();
    entry->set_productname(model.ProductName);
    entry->set_modelnumh(model.ModelNumH);
    entry->set_modelnumv(model.ModelNumV);
    entry->set_modelwidth(model.ModelWidth);
    entry->set_modelheight(model.ModelHeight);
  }
  UiTest::WriteMessage(path, db);
}

// Reads the file's raw bytes, so a comparison catches any rewrite at all. A missing file gives an
// empty string.
std::string FileBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the first-column text of every row, including the trailing empty row the table keeps for
// a new entry.
QStringList Names(QStandardItemModel* model) {
  QStringList names;
  for (int row = 0; row < model->rowCount(); ++row) names.append(model->index(row, 0).data().toString());
  return names;
}

// Edits a table cell as a person does: open its editor, type, press Enter.
void TypeIntoCell(QTableView* table, int row, int column, const QString& text) {
  // The cell becomes current and its editor is opened, as a click and a double-click would do.
  const QModelIndex index = table->model()->index(row, column);
  table->setCurrentIndex(index);
  table->edit(index);
  // The opened editor is a direct child of the viewport; the last child found is taken.
  const auto editors = table->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(editors.isEmpty());
  QWidget* editor = editors.last();
  auto* line = qobject_cast<QLineEdit*>(editor);
  // The editor may itself be a line edit or a widget that holds one.
  if (!line) line = editor->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  // Typed as a whole: QTest types ASCII keys only.
  line->selectAll();
  line->insert(text);
  // The delegate watches the editor itself for Enter, and commits from the
  // event loop.
  QTest::keyClick(editor, Qt::Key_Return);
  // Runs the event loop once, so the commit queued by the delegate reaches the model before the
  // caller reads it.
  QCoreApplication::processEvents();
}

class OptionsDialogTest : public FacadeFixture {
 protected:
  // Any files a test writes before Start are loaded by the facade. The facade is then logged in,
  // and the recording services are attached last, so nothing before this point is recorded.
  void Start() {
    StartFacade();
    LogIn();
    facade->SetContextServices(&services);
  }
  // Parses coreldraw.db and fails the test when the file is missing or does not parse.
  KxUI::ProtoBuf::KxCorelDRAWDB StoredOptions() {
    KxUI::ProtoBuf::KxCorelDRAWDB db;
    EXPECT_TRUE(UiTest::ReadMessage(ConfigFile("coreldraw.db"), &db));
    return db;
  }
  // Does the same for ProModelInfo.db, the model file.
  KxProductModelSize StoredModels() {
    KxProductModelSize db;
    EXPECT_TRUE(UiTest::ReadMessage(ConfigFile("ProModelInfo.db"), &db));
    return db;
  }

  // Records each call the facade makes in `calls`, and runs onSendProductModels at the moment the
  // models are sent.
  RecordingContextServices services;
};

TEST_F(OptionsDialogTest, SaveStoresOptionsSizesAndModelsThenSendsTheModels) {
  // Six quick sizes; index 2 is 212 by 287, and the dialog edits it further down.
  auto stored = UiTest::OptionsWithSizes({{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}});
  stored.set_pdfversion(KxUI::ProtoBuf::kxpPDFVerion17_Acrbat9);  // no entry
  stored.set_isautogroupopen(true);
  UiTest::WriteMessage(ConfigFile("coreldraw.db"), stored);
  WriteModels(ConfigFile("ProModelInfo.db"), {{"名片", 2, 5, 90, 54}});
  Start();

  bool sentAfterBothFiles = false;
  // This runs at send time. It checks that both files already hold the new data, size 2 with a
  // width of 100 and two models, which proves the send comes after both writes.
  services.onSendProductModels = [&]() {
    const auto options = StoredOptions();
    const auto models = StoredModels();
    sentAfterBothFiles = options.sizelist(2).width() == 100 && models.productmodelsizelist_size() == 2;
  };
  WhenShown("KxOptionsDialog", [&](QWidget* d) {
    EXPECT_EQ(Child<QLabel>(d, "l_UserName")->text(), "测试公司");
    // The auto-group box is hidden, and saving stores the option as false even though true was
    // stored.
    EXPECT_FALSE(Child<QCheckBox>(d, "cb_AutoGroupOpen")->isVisible());
    EXPECT_EQ(Child<QComboBox>(d, "ddl_PDFVersion")->currentText(), "Acrobat 5.0 (1.4)")
        << "a stored version without an entry leaves the entry before";
    EXPECT_EQ(Child<QComboBox>(d, "ddl_BitmapCompression")->currentText(), "ZIP");
    // The stored value of 300 is below the spin box's minimum, so the box shows 600, and 600 is
    // what gets saved.
    EXPECT_EQ(Child<QSpinBox>(d, "spb_GrayResolution")->value(), 600) << "300 is below the box's range";
    EXPECT_EQ(Child<QDoubleSpinBox>(d, "doubleBox_W2")->value(), 143.5);
    Child<QDoubleSpinBox>(d, "doubleBox_W3")->setValue(100);
    Child<QDoubleSpinBox>(d, "doubleBox_H3")->setValue(70);
    Child<QCheckBox>(d, "cb_AutoNoBorder")->setChecked(false);
    Child<QComboBox>(d, "ddl_ColorMode")->setCurrentIndex(0);
    Child<QTabWidget>(d, "tabWidget")->setCurrentIndex(2);
    // Row 1 is the empty row after the one stored model. Typing a name into it makes it a data row
    // and adds a new empty row.
    TypeIntoCell(Child<QTableView>(d, "tableView"), 1, 0, "画册");
    Child<QPushButton>(d, "btn_Save")->click();
  });
  // Save closes the dialog with 1.
  EXPECT_EQ(facade->ShowOptionsDialog(), 1);

  // Exactly one call goes to the services, and it sends the models.
  EXPECT_EQ(services.calls, QStringList{"SendProductModels"});
  EXPECT_TRUE(sentAfterBothFiles);
  const auto options = StoredOptions();
  EXPECT_EQ(options.pdfversion(), KxUI::ProtoBuf::kxpPDFVerion14);
  EXPECT_FALSE(options.isautogroupopen());
  EXPECT_FALSE(options.isautonoborder());
  EXPECT_EQ(options.colormode(), KxUI::ProtoBuf::kxpColorMode_Native);
  EXPECT_EQ(options.bitmapcompression(), KxUI::ProtoBuf::kxpBC_ZIP);
  EXPECT_EQ(options.grayresolution(), 600);
  ASSERT_EQ(options.sizelist_size(), 6);
  EXPECT_EQ(options.sizelist(2).height(), 70);
  EXPECT_FALSE(facade->IsAutoNoBorder) << "the core reads it directly";
  double w = 0, h = 0;
  // The quick size at index 2 returns the width and height that were just saved.
  facade->GetQuickSize(w, h, 2);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(100.0, 70.0));

  const auto models = StoredModels();
  // The new row stores only its name; its counts and sizes stay 0 because none were typed.
  ASSERT_EQ(models.productmodelsizelist_size(), 2) << "the empty row is never stored";
  EXPECT_EQ(models.productmodelsizelist(0).productname(), "名片");
  EXPECT_EQ(models.productmodelsizelist(0).modelnumv(), 5);
  EXPECT_EQ(models.productmodelsizelist(1).productname(), "画册");
  EXPECT_EQ(models.productmodelsizelist(1).modelnumh(), 0) << "no count was typed";
  EXPECT_EQ(models.productmodelsizelist(1).modelwidth(), 0);

  // The next showing starts again from page 0.
  WhenShown("KxOptionsDialog", [&](QWidget* d) {
    // A new showing starts again on tab 0, and the table holds the saved models plus the empty
    // row.
    EXPECT_EQ(Child<QTabWidget>(d, "tabWidget")->currentIndex(), 0);
    EXPECT_EQ(Names(static_cast<KxOptionsDialog*>(d)->GetTableModel()), (QStringList{"名片", "画册", ""}));
    d->close();
  });
  // Closing the window returns 2.
  EXPECT_EQ(facade->ShowOptionsDialog(), 2);
}

// The JPEG quality slider and its two end labels are enabled only for JPEG and JP2; the quality
// caption stays enabled for every compression.
TEST_F(OptionsDialogTest, JpegControlsFollowTheCompression) {
  Start();
  KxOptionsDialog dialog(host, facade.get());
  EXPECT_TRUE(Child<QSlider>(&dialog, "hs_JPEGQuality")->isEnabled()) << "a new dialog shows JPEG";
  auto* combo = Child<QComboBox>(&dialog, "ddl_BitmapCompression");
  const std::pair<const char*, bool> cases[] = {
      {"无", false}, {"LZW", false}, {"JPEG", true}, {"ZIP", false}, {"JP2", true}};
  for (const auto& c : cases) {
    combo->setCurrentText(QString::fromUtf8(c.first));
    for (const char* name : {"hs_JPEGQuality", "l_JPEGHigh", "l_JPEGLow"})
      EXPECT_EQ(Child<QWidget>(&dialog, name)->isEnabled(), c.second) << c.first << " " << name;
    EXPECT_TRUE(Child<QLabel>(&dialog, "l_JPEGQuality")->isEnabled());
  }
}

TEST_F(OptionsDialogTest, UpDownAndDeleteStayInsideTheDataRows) {
  Start();
  std::vector<KxProductModelRecord*> models{Model("A", 1, 1, 10, 10), Model("B", 2, 2, 20, 20),
                                            Model("C", 3, 3, 30, 30)};
  KxOptionsDialog dialog(host, facade.get());
  // The dialog gets a pointer to the list, but until UpdateProductModels it changes only its
  // table.
  dialog.SetProductModels(&models);
  auto* table = Child<QTableView>(&dialog, "tableView");
  auto* tabs = Child<QTabWidget>(&dialog, "tabWidget");
  QStandardItemModel* model = dialog.GetTableModel();
  // Three data rows, then the empty row at index 3.
  ASSERT_EQ(Names(model), (QStringList{"A", "B", "C", ""}));

  struct Move {
    const char* what;
    int row;  // current row; -1 none
    bool up;
    QStringList after;
    int currentAfter;
  };
  // Up and down do nothing without a current row, at either end of the data rows, or on the empty
  // row. Otherwise the row swaps with its neighbour and the current row moves with it. Trace: up
  // on row 2 of A,B,C gives A,C,B with row 1 current; down on row 0 then gives C,A,B with row 1
  // current.
  const Move moves[] = {
      {"up without a current row", -1, true, {"A", "B", "C", ""}, -1},
      {"down without a current row", -1, false, {"A", "B", "C", ""}, -1},
      {"up on the first row", 0, true, {"A", "B", "C", ""}, 0},
      {"up on the empty row", 3, true, {"A", "B", "C", ""}, 3},
      {"down on the last data row", 2, false, {"A", "B", "C", ""}, 2},
      {"down on the empty row", 3, false, {"A", "B", "C", ""}, 3},
      {"up", 2, true, {"A", "C", "B", ""}, 1},
      {"down", 0, false, {"C", "A", "B", ""}, 1},
  };
  for (const Move& m : moves) {
    table->setCurrentIndex(m.row < 0 ? QModelIndex() : model->index(m.row, 0));
    if (m.up)
      dialog.OnUp();
    else
      dialog.OnDown();
    EXPECT_EQ(Names(model), m.after) << m.what;
    EXPECT_EQ(table->currentIndex().row(), m.currentAfter) << m.what;
  }
  // A move carries every column.
  EXPECT_EQ(model->index(0, 1).data().toInt(), 3);
  EXPECT_EQ(model->index(0, 4).data().toDouble(), 30.0);

  struct Delete {
    const char* what;
    int page, row;
    QStringList after;
  };
  // The Delete key removes a row only on page 2, the models page, and never the empty row or a row
  // that is not current. Trace: row 1 of C,A,B removes A, giving C,B; row 1 again removes B,
  // giving C.
  const Delete deletes[] = {
      {"on the settings page", 0, 1, {"C", "A", "B", ""}},
      {"on the sizes page", 1, 1, {"C", "A", "B", ""}},
      {"on the empty row", 2, 3, {"C", "A", "B", ""}},
      {"without a current row", 2, -1, {"C", "A", "B", ""}},
      {"on a data row", 2, 1, {"C", "B", ""}},
      {"on the last data row", 2, 1, {"C", ""}},
  };
  for (const Delete& d : deletes) {
    tabs->setCurrentIndex(d.page);
    table->setCurrentIndex(d.row < 0 ? QModelIndex() : model->index(d.row, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(Names(model), d.after) << d.what;
  }
  EXPECT_EQ(models.size(), 3u) << "the list changes only on 保存";
  // UpdateProductModels rebuilds the list from the data rows only, so it ends up with the single
  // record C with count 3.
  dialog.UpdateProductModels();
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0]->ProductName, "C");
  EXPECT_EQ(models[0]->ModelNumH, 3);
  for (KxProductModelRecord* record : models) delete record;
}

// Cancel drops both the table edits and the size change. No call is made, coreldraw.db is never
// created, the model file keeps its exact bytes, and the facade's list is unchanged.
TEST_F(OptionsDialogTest, CancelKeepsTheModelsAndWritesNothing) {
  WriteModels(ConfigFile("ProModelInfo.db"), {{"名片", 2, 5, 90, 54}, {"卡", 1, 1, 50, 50}});
  Start();
  const std::string modelsBefore = FileBytes(ConfigFile("ProModelInfo.db"));
  WhenShown("KxOptionsDialog", [&](QWidget* d) {
    auto* dialog = static_cast<KxOptionsDialog*>(d);
    dialog->GetTableModel()->setData(dialog->GetTableModel()->index(0, 0), "改");
    dialog->GetTableModel()->removeRow(1);
    Child<QDoubleSpinBox>(d, "doubleBox_W1")->setValue(1);
    Child<QPushButton>(d, "btn_Cancel")->click();
  });
  EXPECT_EQ(facade->ShowOptionsDialog(), 2);
  EXPECT_TRUE(services.calls.isEmpty());
  EXPECT_FALSE(QFile::exists(ConfigFile("coreldraw.db")));
  EXPECT_EQ(FileBytes(ConfigFile("ProModelInfo.db")), modelsBefore);
  ASSERT_EQ(facade->GetProductModels().size(), 2u);
  EXPECT_EQ(facade->GetProductModels()[0]->ProductName, "名片");

  WhenShown("KxOptionsDialog", [&](QWidget* d) {
    EXPECT_EQ(Names(static_cast<KxOptionsDialog*>(d)->GetTableModel()), (QStringList{"名片", "卡", ""}));
    // On reopening, the table and the first width show the values from before the cancelled edit;
    // 92 comes from the options the facade started with, since no options file exists.
    EXPECT_EQ(Child<QDoubleSpinBox>(d, "doubleBox_W1")->value(), 92);
    d->close();
  });
  EXPECT_EQ(facade->ShowOptionsDialog(), 2);
}

TEST_F(OptionsDialogTest, LogoutClosesWithTwoAndTheNextUserBecomesCurrent) {
  KxUI::ProtoBuf::KxUserLocalDB users;
  // Of the two users, the one added with 2000 is current at start-up.
  UiTest::AddUser(&users, "newer", "新公司", 2000);
  UiTest::AddUser(&users, "older", "老公司", 1000);
  UiTest::WriteMessage(ConfigFile("user.db"), users);
  StartFacade();
  facade->SetContextServices(&services);
  ASSERT_EQ(facade->GetCurrentUser()->GetUserName(), "newer");

  WhenShown("KxOptionsDialog", [&](QWidget* d) {
    EXPECT_EQ(Child<QLabel>(d, "l_UserName")->text(), "新公司");
    EXPECT_EQ(Child<QLabel>(d, "l_UserLevel")->text(), "金牌");
    Child<QPushButton>(d, "btn_Logout")->click();
  });
  // Logout closes the dialog with 2, removes the current user from user.db and makes the remaining
  // user current, without any service call or options file.
  EXPECT_EQ(facade->ShowOptionsDialog(), 2);
  ASSERT_NE(facade->GetCurrentUser(), nullptr);
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "older");
  KxUI::ProtoBuf::KxUserLocalDB stored;
  ASSERT_TRUE(UiTest::ReadMessage(ConfigFile("user.db"), &stored));
  ASSERT_EQ(stored.userlist_size(), 1);
  EXPECT_EQ(stored.userlist(0).username(), "older");
  EXPECT_TRUE(services.calls.isEmpty());
  EXPECT_FALSE(QFile::exists(ConfigFile("coreldraw.db")));
}

// The facade is not logged in, so showing the settings first opens the login dialog. Closing that
// returns 2 before the settings dialog is ever created.
TEST_F(OptionsDialogTest, RefusedLoginGateOpensNoSettings) {
  StartFacade();
  facade->SetContextServices(&services);
  WhenShown("KxLoginDialog", [](QWidget* d) { d->close(); });
  EXPECT_EQ(facade->ShowOptionsDialog(), 2);
  EXPECT_EQ(facade->optionsDialog_, nullptr) << "the settings dialog is not even made";
  EXPECT_TRUE(services.calls.isEmpty());
}

// Saving sets every option and the whole list: damaged files are copied aside
// and written anew, and the user is told once.
TEST_F(OptionsDialogTest, DamagedFilesAreSetAsideAndWrittenAnew) {
  // Bytes that neither file's message format accepts; the test compares them to the copies set
  // aside.
  const std::string garbage("\xff\xff\xff\x07garbage", 11);
  Start();
  // Damaged after start-up: the session holds the defaults and no models.
  for (const char* name : {"coreldraw.db", "ProModelInfo.db"}) {
    // Both files are overwritten after Start, so the facade already holds what it loaded and sees
    // the damage only when it saves.
    std::ofstream(ConfigFile(name).toStdString(), std::ios::binary) << garbage;
  }
  // Expects one message box with this title and text fragment, and answers it with IDOK.
  kx::test::ScriptedDialogs boxes;
  boxes.ExpectMessageBox(L"警告", L"已经损坏", IDOK);
  WhenShown("KxOptionsDialog", [&](QWidget* d) {
    Child<QDoubleSpinBox>(d, "doubleBox_W1")->setValue(95);
    Child<QTabWidget>(d, "tabWidget")->setCurrentIndex(2);
    // The damaged model file gave no models, so row 0 is the empty row; a name and a count of 4
    // are typed into it.
    TypeIntoCell(Child<QTableView>(d, "tableView"), 0, 0, "名片");
    TypeIntoCell(Child<QTableView>(d, "tableView"), 0, 1, "4");
    Child<QPushButton>(d, "btn_Save")->click();
  });
  EXPECT_EQ(facade->ShowOptionsDialog(), 1);

  for (const char* name : {"coreldraw.db", "ProModelInfo.db"})
    EXPECT_EQ(FileBytes(ConfigFile((std::string(name) + ".damaged").c_str())), garbage) << name << " kept aside";
  // A single message names both files.
  ASSERT_EQ(boxes.Requests().size(), 1u) << "one message for both files";
  const std::wstring told = boxes.Requests()[0].text;
  EXPECT_NE(told.find(L"“coreldraw.db”已经损坏"), std::wstring::npos);
  EXPECT_NE(told.find(L"“ProModelInfo.db”已经损坏"), std::wstring::npos);
  EXPECT_TRUE(boxes.Failures().empty());
  // At least two lines go to the facade's warning list.
  EXPECT_GE(facade->warnLines.size(), 2);
  double w = 0, h = 0;
  facade->GetQuickSize(w, h, 0);
  EXPECT_EQ(w, 95);
  EXPECT_EQ(services.calls, QStringList{"SendProductModels"});
  KxProductModelSize sent;
  // The rewritten model file parses again and holds the one row that was typed.
  EXPECT_TRUE(facade->ReadProductModels(sent)) << "the file is sound again";
  ASSERT_EQ(sent.productmodelsizelist_size(), 1);
  EXPECT_EQ(sent.productmodelsizelist(0).productname(), "名片");
  EXPECT_EQ(sent.productmodelsizelist(0).modelnumh(), 4);
}

}  // namespace
