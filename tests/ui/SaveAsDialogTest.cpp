// The save-as dialog against the fake print service: the catalogue chain
// with its overlay, company rows, lists that depend on each other, crafts,
// the names it builds and reading such a name back, and the folder it saves
// in.

#include "KxCategoryInfo.h"
#include "KxClientThread.h"
#include "KxFakeCatalogue.h"
#include "KxFakePrintService.h"
#include "KxProductInfo.h"
#include "KxScopedEnvironment.h"
#include "KxUser.h"
#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "dialogs/KxSaveAsDialog.h"
#include "widgets/KxCraftItemBox.h"

#include <windows.h>

#include <kxplatform/Clock.h>
#include <kxplatform/DialogSteps.h>
#include <kxplatform/ScriptedDialogs.h>
#include <kxplatform/Watchdog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kxtest::KxFakeAnswer;
using KxUI::Models::KxUser;

// Drives KxSaveAsDialog against a fake print service that answers the category, product and
// product-detail requests from scripted envelopes, with KX_PRODUCT_API_URL pointing the dialog at
// it. kSite is the web site id under which the sample catalogue is scripted and which the fixture
// user carries. Load hands the dialog its users and waits until both the dialog and its client
// thread are idle, and only then are lists read. Each selection can start the next level's
// request, and tests count requests to see which levels come from cache. ScriptedDialogs answers
// file and message boxes in order and records their texts, and names built on save are parsed back
// through KxSaveAsName.
const char kSite[] = "site-1";
// The example of a finished name, on 1 December.
const char kExampleName[] =
    "某公司-新品说明_双面5000张100件2模-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-100件-2M-"
    "(圆角[角度-4个];覆膜[类型-哑膜])-12.01.cdr";

class SaveAsDialogTest : public ::testing::Test {
 protected:
  SaveAsDialogTest() {
    // Set before the dialog exists, so its client thread talks to the fake from the first request.
    env.Set("KX_PRODUCT_API_URL", fake.BaseUrl());
    kxtest::ScriptSampleCatalogue(fake, kSite);
    host = UiTest::CreateHostWindow(QRect(0, 0, 1280, 800));
    owner = std::make_unique<RecordingFacade>(host);
    user.SetUserName("zhang");
    user.SetCompanyName(QString::fromUtf8("某公司"));
    user.SetWebSiteIDGuid(kSite);
    dialog = std::make_unique<KxSaveAsDialog>(host, owner.get());
    // Any file or message box that the test did not expect becomes a test failure.
    dialogs.OnFailure(
        [](const std::wstring& failure) { ADD_FAILURE() << QString::fromStdWString(failure).toStdString(); });
  }
  ~SaveAsDialogTest() override {
    // Torn down in reverse of construction. The dialog and facade were built over the host handle.
    // ClearLocalTime undoes the clock that ChooseExample sets.
    dialog.reset();
    owner.reset();
    UiTest::DestroyHostWindow(host);
    kx::test::ClearLocalTime();
  }

  void Load(const char* docName = "", KxUser* current = nullptr, QList<KxUser*> users = {}) {
    if (!current) current = &user;
    if (users.isEmpty()) users = {current};
    // docName is the document name the dialog tries to parse to preselect its choices. An empty
    // one preselects nothing.
    dialog->SetData(current, users, false, QString(), true, true, true, docName);
    dialog->show();
    WaitLoaded();
  }
  void WaitLoaded() {
    // Both conditions are needed: the dialog can finish with one level while its thread is still
    // asking for the next.
    ASSERT_TRUE(UiTest::WaitFor([this] { return !dialog->IsLoading() && !dialog->GetClientThread()->IsBusy(); }));
    // Lets queued events run so that list updates caused by the last answer are applied before the
    // test reads the widgets.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  template <class T>
  T* W(const char* name) {
    return UiTest::Child<T>(dialog.get(), name);
  }

  QStringList Rows(const char* name) {
    QStringList rows;
    QAbstractItemModel* model = nullptr;
    if (auto* list = dialog->findChild<QListView*>(name)) model = list->model();
    if (auto* combo = dialog->findChild<QComboBox*>(name)) model = combo->model();
    // An unknown name leaves model null and gives an empty list rather than a failure.
    for (int row = 0; model && row < model->rowCount(); ++row) rows << model->index(row, 0).data().toString();
    return rows;
  }
  QString Current(const char* name) {
    if (auto* combo = dialog->findChild<QComboBox*>(name)) return combo->currentText();
    auto* list = W<QListView>(name);
    return list->selectionModel()->hasSelection() ? list->currentIndex().data().toString() : QString("<none>");
  }
  void Select(const char* name, int row) {
    if (auto* combo = dialog->findChild<QComboBox*>(name)) {
      combo->setCurrentIndex(row);
    } else {
      auto* list = W<QListView>(name);
      // Selecting through the selection model sends the signals a click would, so the next level
      // loads just as in use.
      list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }
    // A choice may start a request, so every selection waits for the dialog to be idle.
    WaitLoaded();
  }
  KxCraftItemBox* Craft(const char* name) {
    for (KxCraftItemBox* box : dialog->GetCraftItemBoxs())
      if (box->GetCraftInfo() && QString::fromUtf8(box->GetCraftInfo()->Name.Get()) == QString::fromUtf8(name))
        return box;
    ADD_FAILURE() << "no craft " << name;
    return nullptr;
  }
  size_t RequestsFor(const char* method) { return fake.RequestsFor(method).size(); }

  // Saves into the default folder and gives the path handed to the facade.
  QString SaveInto(const QString& folder) {
    W<QCheckBox>("cb_IsDefautPath")->setChecked(true);
    W<QLineEdit>("txb_DefautPath")->setText(folder);
    QSignalSpy completed(dialog.get(), &KxSaveAsDialog::OnCompleted);
    dialog->OnSave();
    // Empty when OnCompleted did not fire, that is when nothing was saved.
    return completed.isEmpty() ? QString() : completed.first().first().toString();
  }
  // The choices behind kExampleName: 5000 张, 双面, "新品说明", the count suffix
  // on, "圆角" (which brings "覆膜"), on 1 December.
  void ChooseExample() {
    Select("lv_NormalQuantityList", 2);
    Select("ddl_FaceType", 1);
    W<QLineEdit>("txb_ProductRemark")->setText(QString::fromUtf8("新品说明"));
    W<QCheckBox>("cb_IsCountSuffix")->setChecked(true);
    Craft("圆角")->setChecked(true);  // related: 覆膜 follows
    // Fixes the clock so that the timestamp part of the name is known.
    kx::test::SetLocalTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
  }

  kx::test::Watchdog watchdog{std::chrono::seconds(60)};
  kx::test::ScriptedDialogs dialogs;
  kxtest::KxFakePrintService fake;
  kxtest::KxScopedEnvironment env;
  HWND host = nullptr;
  std::unique_ptr<RecordingFacade> owner;
  KxUser user{nullptr};
  std::unique_ptr<KxSaveAsDialog> dialog;
};

}  // namespace

TEST_F(SaveAsDialogTest, OpeningLoadsTheChainAndDefaults) {
  // The overlay stays hidden until SetData and show start a load.
  EXPECT_FALSE(W<QWidget>("pl_OverLayer")->isVisible());
  dialog->SetData(&user, {&user}, false, QString(), true, true, true, "");
  dialog->show();
  // Loading starts as soon as the dialog is shown. The overlay covers the main layer, which stays
  // disabled until every level has arrived.
  EXPECT_TRUE(dialog->IsLoading());
  EXPECT_TRUE(W<QWidget>("pl_OverLayer")->isVisible());
  EXPECT_FALSE(W<QWidget>("pl_MainLayer")->isEnabled());
  WaitLoaded();
  EXPECT_FALSE(W<QWidget>("pl_OverLayer")->isVisible());
  EXPECT_TRUE(W<QWidget>("pl_MainLayer")->isEnabled());

  EXPECT_EQ(QStringList({QString::fromUtf8("某公司")}), Rows("ddl_CompanyName"));
  EXPECT_EQ(QString::fromUtf8("名片,彩页"), Rows("lv_CategoryList").join(','));
  EXPECT_EQ(QString::fromUtf8("名片"), Current("lv_CategoryList"));
  EXPECT_EQ(QString::fromUtf8("普通名片"), Current("lv_ProductList"));
  EXPECT_EQ(QString::fromUtf8("300g铜版纸"), Current("lv_PaperList"));
  EXPECT_EQ(QString::fromUtf8("90x54,90x50"), Rows("lv_SizeList").join(','));
  EXPECT_EQ(QString::fromUtf8("1000张,2000张,5000张"), Rows("lv_NormalQuantityList").join(','));
  EXPECT_EQ(QString::fromUtf8("1万张,2万张,3万张,4万张,5万张"), Rows("lv_LargeQuantityList").join(','));
  EXPECT_EQ("<none>", Current("lv_LargeQuantityList"));
  // The model count follows the selected size, 90x54, which carries 2.
  EXPECT_EQ("2", Current("ddl_CellCount")) << "the first size occupies two models";
  EXPECT_EQ(QString::fromUtf8("单面1000张100件2模"), W<QCheckBox>("cb_IsCountSuffix")->text());
  EXPECT_EQ(3, dialog->GetCraftItemBoxs().size());
  EXPECT_FALSE(W<QRadioButton>("rbtn_SavePDF")->isVisibleTo(dialog.get()));
  EXPECT_TRUE(W<QRadioButton>("rbtn_SaveCDR")->isChecked());
  // The default selections chain category, product and details, one request each.
  EXPECT_EQ(1u, RequestsFor("lorvantix.getcategorybywebsite"));
  EXPECT_EQ(1u, RequestsFor("lorvantix.getproductbycategory"));
  EXPECT_EQ(1u, RequestsFor("lorvantix.getproductbyproid"));

  // An uncached category shows the overlay; going back to a cached one does not.
  W<QListView>("lv_CategoryList")
      ->selectionModel()
      ->setCurrentIndex(W<QListView>("lv_CategoryList")->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
  // Category 1 has not been asked for before, so its products must be fetched.
  EXPECT_TRUE(dialog->IsLoading());
  WaitLoaded();
  EXPECT_EQ(QString::fromUtf8("157g铜版纸"), Current("lv_PaperList"));
  W<QListView>("lv_CategoryList")
      ->selectionModel()
      ->setCurrentIndex(W<QListView>("lv_CategoryList")->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  // Category 0 is cached, so nothing loads and no further request is made.
  EXPECT_FALSE(dialog->IsLoading());
  EXPECT_EQ(QString::fromUtf8("300g铜版纸"), Current("lv_PaperList"));
  EXPECT_EQ(2u, RequestsFor("lorvantix.getproductbycategory"));
  EXPECT_EQ(2u, RequestsFor("lorvantix.getproductbyproid"));
}

TEST_F(SaveAsDialogTest, CompanyRowsFollowTheRememberedUsers) {
  KxUser gone(nullptr), kept(nullptr), added(nullptr);
  gone.SetUserName("gone");
  gone.SetCompanyName(QString::fromUtf8("旧公司"));
  kept.SetUserName("kept");
  kept.SetCompanyName(QString::fromUtf8("老公司"));
  added.SetUserName("added");
  added.SetCompanyName(QString::fromUtf8("新公司"));
  // The company rows are built from the users passed in, and the current user's company is
  // selected.
  Load("", &kept, {&gone, &kept});
  EXPECT_EQ(QString::fromUtf8("旧公司,老公司"), Rows("ddl_CompanyName").join(','));
  kept.SetCompanyName(QString::fromUtf8("老公司改名"));
  Load("", &kept, {&kept, &added});
  // Reloading drops the company of a user no longer passed and shows the renamed one.
  EXPECT_EQ(QString::fromUtf8("新公司,老公司改名"), Rows("ddl_CompanyName").join(','));
  EXPECT_EQ(QString::fromUtf8("老公司改名"), Current("ddl_CompanyName"));
  // A company without web site: empty lists, nothing asked, no box.
  EXPECT_TRUE(Rows("lv_CategoryList").isEmpty());
  // None of these users has a web site id, so no request reaches the fake.
  EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(SaveAsDialogTest, PiecesSizesAndQuantitiesDependOnEachOther) {
  Load();
  // A product without piece counts offers "1", and keeps it.
  Select("lv_ProductList", 1);
  EXPECT_EQ(QStringList({"1"}), Rows("ddl_PieceCount"));
  auto* special = static_cast<KxProductInfo*>(
      W<QListView>("lv_ProductList")->currentIndex().data(KxSaveAsDialog::ProductRole).value<void*>());
  ASSERT_EQ(1u, special->WorkNum.size());
  EXPECT_STREQ("1", special->WorkNum[0]->Value.Get());
  Select("lv_ProductList", 0);

  // Sizes carry their model count: 90x50 occupies 1 of "1,2,4".
  Select("lv_SizeList", 1);
  EXPECT_EQ("1", Current("ddl_CellCount"));
  EXPECT_EQ(QStringList({"1", "2", "4"}), Rows("ddl_CellCount"));

  // Exclusive quantity lists, and the suffix follows the one selected.
  Select("lv_LargeQuantityList", 1);
  EXPECT_EQ("<none>", Current("lv_NormalQuantityList"));
  EXPECT_FALSE(W<QListView>("lv_NormalQuantityList")->currentIndex().isValid());
  EXPECT_EQ(QString::fromUtf8("单面2万张100件1模"), W<QCheckBox>("cb_IsCountSuffix")->text());
  Select("lv_NormalQuantityList", 2);
  EXPECT_EQ("<none>", Current("lv_LargeQuantityList"));
  EXPECT_EQ(QString::fromUtf8("单面5000张100件1模"), W<QCheckBox>("cb_IsCountSuffix")->text());
}

TEST_F(SaveAsDialogTest, SizeModelCountIsFoundAddedOrSet) {
  struct Case {
    std::vector<std::string> offered;
    QStringList after;
    QString current;
  } cases[] = {
      {{"1,4"}, {"1", "4", "2"}, "2"},  // appended
      {{"1,2"}, {"1", "2"}, "2"},       // found
      {{"1"}, {"2"}, "2"},              // the only entry takes the size's count
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new site id per case keeps the dialog from answering out of an earlier case's cache.
    const std::string site = "sizes-" + std::to_string(++n);
    const std::string product = "pro-" + site;
    fake.ScriptFor("lorvantix.getcategorybywebsite", site,
                   KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-" + site, "名片", "1"}})));
    fake.ScriptFor("lorvantix.getproductbycategory", "cat-" + site,
                   KxFakeAnswer::Envelope(1, nullptr, kxtest::ProductContent({{product, "普通名片", "张", "1"}})));
    kxtest::FakeDetails details = kxtest::SampleCardDetails();
    details.modeNums = c.offered;
    details.sizes = {{"90*50", "90*50", "1"}, {"90*54", "90*54", "2"}};
    fake.ScriptFor("lorvantix.getproductbyproid", product,
                   KxFakeAnswer::Envelope(1, nullptr, kxtest::DetailsContent(details)));
    user.SetWebSiteIDGuid(QString::fromStdString(site));
    // A fresh dialog per case, so no list keeps rows from the previous case.
    dialog = std::make_unique<KxSaveAsDialog>(host, owner.get());
    Load();
    Select("lv_SizeList", 1);
    EXPECT_EQ(c.after, Rows("ddl_CellCount")) << site;
    EXPECT_EQ(c.current, Current("ddl_CellCount")) << site;
  }
}

TEST_F(SaveAsDialogTest, CraftRulesDoNotChain) {
  Load();
  KxCraftItemBox* corner = Craft("圆角");
  KxCraftItemBox* film = Craft("覆膜");
  KxCraftItemBox* uv = Craft("UV");
  ASSERT_TRUE(corner && film && uv);
  // UV is checked first so the test can see whether 覆膜, once brought in, would clear it by its own
  // rule.
  uv->setChecked(true);
  corner->setChecked(true);  // related 覆膜 checked; 覆膜's own rule (UV) not applied
  EXPECT_TRUE(film->isChecked());
  EXPECT_TRUE(uv->isChecked());
  film->setChecked(true);  // a click on 覆膜: its mutex UV goes
  EXPECT_FALSE(uv->isChecked());
  corner->setChecked(false);  // unchecks the related one, does not bring back UV
  EXPECT_FALSE(film->isChecked());
  EXPECT_FALSE(uv->isChecked());
}

TEST_F(SaveAsDialogTest, NamesFromTheChoices) {
  QTemporaryDir folder;
  Load();
  ChooseExample();
  const QString path = SaveInto(folder.path());
  // With the default folder on, the file goes straight into it with exactly the example name.
  EXPECT_EQ(folder.path() + "/" + QString::fromUtf8(kExampleName), path);
  EXPECT_EQ(KxDialog::Accepted, dialog->Result);

  struct Case {
    const char* what;
    const char* company;
    const char* description;
    bool suffix;
    bool noCrafts;
    const char* folder;  // appended to the temporary folder
    const char* expectedStart;
    const char* expectedCrafts;
  } cases[] = {
      {"sanitized company", "A-B  C/D:E\\F", "说明", false, false, "", "A_B_C_D_E_F-说明-名片-",
       "(圆角[角度-4个];覆膜[类型-哑膜])"},
      {"stars", "某公司", "9*5＊3X1x", false, false, "/", "某公司-9x5x3x1x-名片-", "(圆角"},
      {"no crafts", "某公司", "说明", true, true, "", "某公司-说明_双面5000张100件2模-", "(无)"},
      {"hostile", "../../etc", "..\\..\\x", false, true, "", ".._.._etc-.._.._x-", "(无)"},
  };
  for (const Case& c : cases) {
    user.SetCompanyName(QString::fromUtf8(c.company));
    Load();
    ChooseExample();
    W<QLineEdit>("txb_ProductRemark")->setText(QString::fromUtf8(c.description));
    W<QCheckBox>("cb_IsCountSuffix")->setChecked(c.suffix);
    if (c.noCrafts)
      for (KxCraftItemBox* box : dialog->GetCraftItemBoxs()) box->setChecked(false);
    const QString saved = SaveInto(folder.path() + QString::fromUtf8(c.folder));
    const QFileInfo info(saved);
    // For every case, the saved file's folder is the temporary folder itself.
    EXPECT_EQ(QDir(folder.path()).absolutePath(), QDir(info.absolutePath()).absolutePath())
        << c.what << ": " << saved.toStdString();
    EXPECT_TRUE(info.fileName().startsWith(QString::fromUtf8(c.expectedStart)))
        << c.what << ": " << info.fileName().toStdString();
    EXPECT_TRUE(info.fileName().contains(QString::fromUtf8(c.expectedCrafts)))
        << c.what << ": " << info.fileName().toStdString();
    EXPECT_FALSE(saved.contains("//")) << c.what;
    EXPECT_TRUE(info.fileName().endsWith("-12.01.cdr")) << c.what;
  }

  // A large quantity is written with its stored value.
  user.SetCompanyName(QString::fromUtf8("某公司"));
  Load();
  ChooseExample();
  // Row 4 is "5万张", and it is written as 50000张 in the name.
  Select("lv_LargeQuantityList", 4);
  EXPECT_TRUE(SaveInto(folder.path()).contains(QString::fromUtf8("-50000张-")));

  // Missing description: nothing happens.
  Load();
  // The fresh Load leaves the remark empty again after ChooseExample was not called.
  W<QLineEdit>("txb_ProductRemark")->clear();
  EXPECT_TRUE(SaveInto(folder.path()).isEmpty());
}

TEST_F(SaveAsDialogTest, SaveFileDialogProposesTheRememberedFolder) {
  QTemporaryDir desktop, chosen;
  // Without a remembered folder, the first proposal is in KX_DESKTOP.
  env.Set("KX_DESKTOP", desktop.path().toStdString());
  Load();
  ChooseExample();
  QSignalSpy completed(dialog.get(), &KxSaveAsDialog::OnCompleted);
  // An empty answer cancels the file dialog.
  dialogs.ExpectFileDialog(L"保存", L"");  // cancelled
  dialog->OnSave();
  EXPECT_TRUE(completed.isEmpty());
  EXPECT_TRUE(dialog->isVisible()) << "a cancelled save keeps the dialog open";
  const QString target = chosen.path() + "/order.cdr";
  dialogs.ExpectFileDialog(L"保存", target.toStdWString());
  dialog->OnSave();
  ASSERT_EQ(1, completed.count());
  EXPECT_EQ(target, completed.first().first().toString());
  Load();
  ChooseExample();
  dialogs.ExpectFileDialog(L"保存", L"");
  dialog->OnSave();

  // One request for each OnSave call. The folder only changes after a save that completes.
  const auto requests = dialogs.Requests();
  ASSERT_EQ(3u, requests.size());
  const QString name = QString::fromUtf8(kExampleName);
  EXPECT_EQ(QDir(desktop.path()).filePath(name).toStdWString(), requests[0].text);
  EXPECT_EQ(requests[0].text, requests[1].text) << "a cancelled dialog leaves the folder as it was";
  EXPECT_EQ(QDir(chosen.path()).filePath(name).toStdWString(), requests[2].text);
}

TEST_F(SaveAsDialogTest, ANameBuiltHereIsReadBackIntoEveryChoice) {
  QTemporaryDir folder;
  Load();
  Select("lv_SizeList", 1);
  Select("lv_LargeQuantityList", 2);
  Select("ddl_FaceType", 1);
  // Row 1 of the pieces offers 200, and large-quantity row 2 is "3万张", written as 30000张.
  Select("ddl_PieceCount", 1);
  W<QCheckBox>("cb_IsRoughPart")->setChecked(true);
  Craft("圆角")->setChecked(true);  // and 覆膜 with it
  Craft("圆角")->findChildren<QComboBox*>().at(0)->setCurrentIndex(1);
  Craft("覆膜")->findChildren<QComboBox*>().at(0)->setCurrentIndex(1);
  W<QLineEdit>("txb_ProductRemark")->setText(QString::fromUtf8("说明"));
  const QString name = QFileInfo(SaveInto(folder.path())).fileName();
  ASSERT_FALSE(name.isEmpty());
  EXPECT_TRUE(
      name.startsWith(QString::fromUtf8("某公司-说明_双面3万张200件1模-名片-普通名片-300g铜版纸-90x50-30000张-是-")))
      << name.toStdString();

  // Another dialog, as when the library starts again: every choice is back.
  dialog = std::make_unique<KxSaveAsDialog>(host, owner.get());
  // Load takes a local 8-bit string, the same form in which the document name reaches it.
  Load(name.toLocal8Bit().constData());
  EXPECT_EQ(QString::fromUtf8("说明"), W<QLineEdit>("txb_ProductRemark")->text());
  EXPECT_EQ("90x50", Current("lv_SizeList"));
  EXPECT_EQ(QString::fromUtf8("3万张"), Current("lv_LargeQuantityList"));
  EXPECT_EQ("<none>", Current("lv_NormalQuantityList"));
  EXPECT_EQ(QString::fromUtf8("双面"), Current("ddl_FaceType"));
  EXPECT_EQ("200", Current("ddl_PieceCount"));
  EXPECT_EQ("1", Current("ddl_CellCount"));
  EXPECT_TRUE(W<QCheckBox>("cb_IsRoughPart")->isChecked());
  EXPECT_TRUE(Craft("圆角")->isChecked());
  EXPECT_TRUE(Craft("覆膜")->isChecked());
  EXPECT_FALSE(Craft("UV")->isChecked());
  // The option values chosen by index come back by text.
  EXPECT_EQ(QString::fromUtf8("2个"), Craft("圆角")->findChildren<QComboBox*>().at(0)->currentText());
  EXPECT_EQ(QString::fromUtf8("光膜"), Craft("覆膜")->findChildren<QComboBox*>().at(0)->currentText());
  EXPECT_TRUE(dialogs.Requests().empty()) << "no mismatch message";

  // A craft without options is read back too.
  Craft("圆角")->setChecked(false);
  Craft("UV")->setChecked(true);
  const QString uvName = QFileInfo(SaveInto(folder.path())).fileName();
  // A craft without options is written with empty brackets.
  EXPECT_TRUE(uvName.contains("-(UV[])-")) << uvName.toStdString();
  dialog = std::make_unique<KxSaveAsDialog>(host, owner.get());
  Load(uvName.toLocal8Bit().constData());
  EXPECT_TRUE(Craft("UV")->isChecked());
  EXPECT_FALSE(Craft("覆膜")->isChecked());
  EXPECT_TRUE(dialogs.Requests().empty()) << "no mismatch message";

  // A catalogue that no longer offers the paper: one message, later lists
  // take their first rows.
  KxUser other(nullptr);
  other.SetUserName("li");
  other.SetCompanyName(QString::fromUtf8("某公司"));
  other.SetWebSiteIDGuid("site-2");
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-2",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-2", "名片", "1"}})));
  fake.ScriptFor("lorvantix.getproductbycategory", "cat-2",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::ProductContent({{"pro-2", "普通名片", "张", "1"}})));
  kxtest::FakeDetails details = kxtest::SampleCardDetails();
  // The catalogue now offers only 珠光纸, so the paper in the name cannot be matched.
  details.papers = {"珠光纸"};
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-2",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::DetailsContent(details)));
  dialogs.ExpectMessageBox(L"提示", L"纸张匹配失败", IDOK);
  dialog = std::make_unique<KxSaveAsDialog>(host, owner.get());
  // The paper mismatch gives exactly one message. Size and face fall back to their first rows, and
  // the UV from the name is not restored.
  Load(name.toLocal8Bit().constData(), &other, {&other});
  EXPECT_EQ(1u, dialogs.Requests().size());
  EXPECT_EQ("90x54", Current("lv_SizeList"));
  EXPECT_EQ(QString::fromUtf8("单面"), Current("ddl_FaceType"));
  EXPECT_FALSE(Craft("UV")->isChecked());
}

TEST_F(SaveAsDialogTest, DocumentNamesThatDoNotParse) {
  struct Case {
    const char* name;
    const char* description;
  } cases[] = {
      {"名片设计", "名片设计"},
      {"名片设计-12.01.cdr", "名片设计"},
      // a space in the craft list: no preselection, the name before its last "-"
      {"某公司-说明-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-100件-2M-(圆角[角度-4 个])-12.01.cdr",
       "某公司-说明-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-100件-2M-(圆角[角度-4 个])"},
  };
  for (const Case& c : cases) {
    KxSaveAsName names;
    // Without a parse, the description is the name up to its last "-", or the whole name when it
    // has no "-".
    const auto prepared = names.Prepare(QString::fromUtf8(c.name));
    EXPECT_FALSE(prepared.parsed) << c.name;
    EXPECT_EQ(QString::fromUtf8(c.description), prepared.description) << c.name;
  }
  KxSaveAsName names;
  const auto parsed = names.Prepare(QString::fromUtf8(kExampleName));
  ASSERT_TRUE(parsed.parsed);
  EXPECT_EQ(QString::fromUtf8("新品说明"), parsed.description);
  // The craft group is kept without its enclosing parentheses.
  EXPECT_EQ(QString::fromUtf8("圆角[角度-4个];覆膜[类型-哑膜]"), parsed.groups.value(KxSaveAsName::Crafts));
}

TEST_F(SaveAsDialogTest, RefreshLogoutAndFailures) {
  // Registers the user with the facade so that GetCurrentUser and GetUsers return it.
  owner->OnLoginSuccess(false, &user);
  Load("", owner->GetCurrentUser(), owner->GetUsers());
  EXPECT_EQ(1u, RequestsFor("lorvantix.getcategorybywebsite"));
  W<QPushButton>("btn_Refresh")->click();
  WaitLoaded();
  EXPECT_EQ(2u, RequestsFor("lorvantix.getcategorybywebsite")) << "a refresh asks even when cached";
  EXPECT_EQ(QString::fromUtf8("某公司"), Current("ddl_CompanyName"));
  EXPECT_EQ(QString::fromUtf8("300g铜版纸"), Current("lv_PaperList"));

  // A failed level: its box, the overlay gone, the lists kept.
  env.Set("KX_PRODUCT_API_URL", "http://127.0.0.1:1");
  dialogs.ExpectMessageBox(L"获取产品出错", L"登录时发生网络错误 #3", IDOK);
  // Category 1 is not cached, so selecting it sends the request that fails.
  Select("lv_CategoryList", 1);
  EXPECT_FALSE(W<QWidget>("pl_OverLayer")->isVisible());
  // The product list keeps category 0's rows.
  EXPECT_EQ(QString::fromUtf8("普通名片,特种名片"), Rows("lv_ProductList").join(','));
  EXPECT_EQ(1u, dialogs.Requests().size());

  // Logging out the last company empties everything.
  W<QPushButton>("btn_Logout")->click();
  WaitLoaded();
  EXPECT_TRUE(Rows("ddl_CompanyName").isEmpty());
  EXPECT_TRUE(Rows("lv_CategoryList").isEmpty());
  EXPECT_TRUE(Rows("lv_PaperList").isEmpty());
  EXPECT_TRUE(dialog->GetCraftItemBoxs().isEmpty());
  EXPECT_EQ(nullptr, owner->GetCurrentUser());
}

TEST_F(SaveAsDialogTest, ServerTextsShowAsPlainText) {
  // A failing envelope whose text contains markup.
  fake.ScriptFor("lorvantix.getcategorybywebsite", "rich-site", KxFakeAnswer::Envelope(0, "<b>维护中</b>"));
  dialogs.ExpectMessageBox(L"获取产品类型出错", L"<b>维护中</b>", IDOK);
  user.SetWebSiteIDGuid("rich-site");
  Load();
  ASSERT_EQ(1u, dialogs.Requests().size());
  // The message box receives the tags as literal characters, not rendered markup.
  EXPECT_EQ(L"<b>维护中</b>", dialogs.Requests()[0].text);
}

TEST_F(SaveAsDialogTest, LoginAddsTheNewCompanyAndMakesItCurrent) {
  env.Set("KX_INTERNAL_USER", "inside");
  env.Set("KX_INTERNAL_PASSWORD", "secret");
  Load();
  // Steps fill and submit the login dialog when it opens, so the click below runs a whole login.
  kx::test::DialogSteps steps;
  steps.Set("KxLoginDialog", "ddl_UserName", "inside");
  steps.Set("KxLoginDialog", "txb_Password", "secret");
  steps.Click("KxLoginDialog", "btn_Login");
  W<QPushButton>("btn_Login")->click();
  WaitLoaded();
  // The new company is added after the existing one and becomes current.
  EXPECT_EQ(QString::fromUtf8("某公司,inside"), Rows("ddl_CompanyName").join(','));
  EXPECT_EQ("inside", Current("ddl_CompanyName"));
  ASSERT_NE(nullptr, owner->GetCurrentUser());
  EXPECT_EQ("_RaDiza", owner->GetCurrentUser()->GetUserName());
  EXPECT_TRUE(Rows("lv_CategoryList").isEmpty()) << "a company without web site";
  // Cancelling the login changes nothing.
  steps.Close("KxLoginDialog");
  W<QPushButton>("btn_Login")->click();
  EXPECT_EQ(2, Rows("ddl_CompanyName").size());
  EXPECT_TRUE(steps.Failures().empty());
}

// The save command reads the chosen path into a buffer of 260 bytes: a path
// that would not fit is told, never handed on, and the dialog stays open
// with its choices.
TEST_F(SaveAsDialogTest, APathTooLongForTheSaveCommandKeepsTheDialogOpen) {
  QTemporaryDir folder;
  // sizeof counts the terminating zero, so one is taken off. Compiled as UTF-8, this is the name's
  // byte count.
  const int nameBytes = static_cast<int>(sizeof kExampleName) - 1;
  for (const int bytes : {260, 259}) {
    Load();
    ChooseExample();
    // folder "/" padding "/" name: a path of that many bytes (UTF-8 is the local code page here)
    const int padding = bytes - folder.path().toLocal8Bit().size() - 2 - nameBytes;
    ASSERT_GT(padding, 0);
    const QString target = folder.path() + "/" + QString(padding, 'f');
    // Only the 260-byte path is refused, with one message. At 259 the path is handed on as is.
    if (bytes == 260) dialogs.ExpectMessageBox(L"提示", L"", IDOK);
    const QString saved = SaveInto(target);
    if (bytes == 259) {
      EXPECT_EQ(target + "/" + QString::fromUtf8(kExampleName), saved);
      continue;
    }
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(1u, dialogs.Requests().size());
    // The message quotes the whole path and its byte count.
    EXPECT_EQ(L"文件名过长: “" + (target + "/" + QString::fromUtf8(kExampleName)).toStdWString() +
                  L"”有260字节, 超过259字节的上限. 请缩短产品说明或选择较短的保存目录.",
              dialogs.Requests()[0].text);
    EXPECT_EQ(QString::fromUtf8("新品说明"), W<QLineEdit>("txb_ProductRemark")->text());
  }
}

// A name of any length comes from the catalogue into the path: the box for
// a path too long to save still appears at once, the path cut as the
// service's own texts are, with its real length in bytes. A box quoting the
// whole path took minutes to lay out; its text is what makes it quick.
TEST_F(SaveAsDialogTest, APathHoldingAHugeCatalogueNameIsToldAtOnce) {
  std::string huge;
  // "长" is three bytes in UTF-8, so the category name is 3 MiB.
  for (int i = 0; i < 1048576; ++i) huge += "长";
  user.SetWebSiteIDGuid("site-huge");
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-huge",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-card", huge, "1"}})));
  QTemporaryDir folder;
  // The dialog itself stays hidden: its lists lay the whole name out at each
  // paint, which is no part of the box.
  dialog->SetData(&user, {&user}, false, QString(), true, true, true, "");
  WaitLoaded();
  ChooseExample();
  QString path = folder.path() + "/" + QString::fromUtf8(kExampleName);
  // Builds the expected path by putting the huge category where the example name has 名片.
  path.replace(QString::fromUtf8("-名片-"), "-" + QString::fromStdString(huge) + "-");
  dialogs.ExpectMessageBox(L"提示", L"", IDOK);
  EXPECT_TRUE(SaveInto(folder.path()).isEmpty());
  ASSERT_EQ(1u, dialogs.Requests().size());
  const std::wstring told = dialogs.Requests()[0].text;
  // Only the first 2000 characters of the path are quoted, followed by "…", while the count is the
  // full UTF-8 size.
  EXPECT_TRUE(told == L"文件名过长: “" + path.left(2000).toStdWString() + L"…”有" +
                          std::to_wstring(path.toUtf8().size()) +
                          L"字节, 超过259字节的上限. 请缩短产品说明或选择较短的保存目录.")
      << QString::fromStdWString(told.substr(0, 100)).toStdString() << "… (" << told.size() << " characters)";
}

// What Windows reserves in a file name never reaches it from the catalogue,
// not even through a craft's name or value; "*" is written "x" as everywhere.
TEST_F(SaveAsDialogTest, ReservedCharactersOfTheCatalogueNeverReachTheName) {
  kxtest::FakeDetails details = kxtest::SampleCardDetails();
  for (kxtest::FakeCraftType& type : details.craftTypes)
    for (kxtest::FakeCraft& craft : type.crafts)
      if (craft.name == "圆角") {
        // Puts reserved characters into both a craft name and one of its option values.
        craft.name = "圆角?<>|\"*";
        craft.props = {{"角度", {"4个?<>|\"", "2个"}}};
      }
  user.SetWebSiteIDGuid("site-reserved");
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-reserved",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-r", "名片", "1"}})));
  fake.ScriptFor("lorvantix.getproductbycategory", "cat-r",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::ProductContent({{"pro-r", "普通名片", "张", "1"}})));
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-r",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::DetailsContent(details)));
  QTemporaryDir folder;
  Load();
  Select("lv_NormalQuantityList", 2);
  W<QLineEdit>("txb_ProductRemark")->setText(QString::fromUtf8("说明"));
  // Inside the dialog, the craft keeps its raw name, so the lookup uses it unchanged.
  KxCraftItemBox* corner = Craft("圆角?<>|\"*");
  ASSERT_NE(nullptr, corner);
  corner->setChecked(true);
  const QString name = QFileInfo(SaveInto(folder.path())).fileName();
  // The run "?<>|\"" becomes a single "_" and "*" becomes "x", so the name reads 圆角_x and the
  // value 4个_.
  EXPECT_TRUE(name.contains(QString::fromUtf8("-(圆角_x[角度-4个_];覆膜[类型-哑膜])-"))) << name.toStdString();
  // Checks every character Windows reserves in file names, not just those put in above.
  for (const QChar c : QString::fromLatin1("<>:\"/\\|?*"))
    EXPECT_FALSE(name.contains(c)) << QString(c).toStdString() << " in " << name.toStdString();
}
