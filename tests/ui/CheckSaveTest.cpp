// The check before save through the facade: the order-page check as a table,
// the job-sheet questions, the dialog with both contract schemas, the model
// size corrected in the open dialog, and the check result written back.

#include "FacadeFixture.h"
#include "OrderFiles.h"
#include "RecordingContextServices.h"
#include "dialogs/KxCheckSaveDialog.h"

#include <kxplatform/ScriptedDialogs.h>
#include <standin/Host.h>
#include <windows.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>
#include <limits>

namespace {

using UiTest::Child;
using UiTest::Order;
using UiTest::PageSpec;
using UiTest::WhenShown;

// Every failing line of a check message ends in CR LF, so the expected messages are built from
// this constant and a missing or extra line end shows up as a mismatch.
const QString kCrLf = "\r\n";

// Starts a logged-in facade, hands it a recording services stub, and prepares a document path
// inside a folder with a non-ASCII name; each test then writes its contract and document files
// before asking the facade to check.
class CheckSaveTest : public FacadeFixture {
 protected:
  void SetUp() override {
    // The facade must exist before the login and the service pointers can be set on it.
    StartFacade();
    LogIn();
    // The services stub is a fixture member, so the pointer given here stays valid until TearDown
    // resets the facade.
    facade->SetContextServices(&services);
    facade->SetJobSheetServices(&services);
    folder = folders.Path() + "/订单";
    QDir().mkpath(folder);
    // toStdString gives UTF-8, so this path also checks that the facade handles non-ASCII folder
    // and file names.
    documentPath = (folder + "/名片.cdr").toStdString();
  }
  // The facade holds the application: it goes before the host.
  void TearDown() override { facade.reset(); }

  // The contract fields CompareOrderPages reads.
  void Contract(int pieces, int modules, int faces, int uv, bool album = false, int limit = 0) {
    facade->Pieces = pieces;
    facade->Modules = modules;
    facade->Faces = faces;
    facade->UVType = uv;
    facade->IsAlbum = album;
    facade->PageNumberLimit = limit;
    // The module size is fixed at 92 x 55 so that expected messages can end in "[92x55]"; tests
    // that need another size overwrite these two fields after the call.
    facade->StandardModuleWidth = 92;
    facade->StandardModuleHeight = 55;
  }
  // Rewrites the file at documentPath and opens it in the host; the unit defaults to 3, and a
  // later test reopens with unit 1 and expects the same counts.
  kxhost::Document OpenDocument(const std::vector<PageSpec>& pages, int unit = 3) {
    UiTest::WriteDocument(documentPath, pages, unit);
    return host.openFile(documentPath);
  }
  // Returns the dialog's result code: the tests below expect 4 with no contract or no saved file,
  // 2 when the login or the job-sheet questions stop the check, and 1 after save is clicked.
  int Show(const kxhost::Document& document) { return facade->ShowCheckSaveDialog(document, host.application()); }
  // Reads the facade's checkMessage_ directly; every check overwrites it, so read it after each
  // call.
  QString Message() const { return facade->checkMessage_; }

  RecordingContextServices services;
  standin::Host host;
  QString folder;
  std::string documentPath;
};

// Each case sets the contract and then feeds page counts straight to CompareOrderPages, without
// any document.
TEST_F(CheckSaveTest, CompareOrderPagesRunsEveryTest) {
  struct Case {
    const char* what;
    int pieces, modules, faces, uv;
    bool album;
    int limit;
    // The counts follow CompareOrderPages' argument order: perPage is models per page, and widest
    // and tallest are the size shown in the summary.
    int front, back, uvFront, uvBack, uvTotal, pages, perPage;
    double widest, tallest;
    bool passed;
    QString message;
  };
  // A passing case yields one summary line with no CR LF, and a failing case yields one CR LF line
  // per failed test. For case 3, 4 pages x 1 model / 1 face = 4 against pieces x modules = 2 x 1 =
  // 2. When pages exceed front + back + uvFront + uvBack, as in "UV fronts and backs differ"
  // (2+0+2+1 = 5 < 6), an empty line and an unterminated line are appended. A bad UV type gives
  // only its own line, even with faces 2 and no back.
  const Case cases[] = {
      {"a passing double-sided order sums up", 2, 4, 2, 0, false, 0, 2, 2, 0, 0, 0, 4, 4, 184, 110, true,
       "双面，2件，4模，尺寸184×110"},
      {"sizes print in the shortest form", 1, 1, 1, 0, false, 0, 1, 0, 0, 0, 0, 1, 1, 92.5, 55, true,
       "单面，1件，1模，尺寸92.5×55"},
      {"4 single-sided pages for 2 pieces", 2, 1, 1, 0, false, 0, 4, 0, 0, 0, 0, 4, 1, 92, 55, false,
       "产品实际:总4模数(单面)" + kCrLf + "与系统数据:总2模不符[92x55]" + kCrLf},
      {"pages not a multiple of the faces", 2, 1, 2, 0, false, 0, 2, 1, 0, 0, 0, 3, 1, 92, 55, false,
       "产品实际:总1模数(双面)" + kCrLf + "与系统数据:总2模不符[92x55]" + kCrLf + "实际页数[3]与要求页数[4]不匹配" +
           kCrLf + "正面2印件与背面1印件不符" + kCrLf},
      {"an album page limit and its models", 1, 4, 2, 0, true, 8, 2, 1, 0, 0, 0, 3, 2, 92, 55, false,
       "实际页数[3]与画册要求页数[8]不匹配" + kCrLf + "画册实际:2模" + kCrLf + "与系统数据:4模不符[92x55]" + kCrLf +
           "正面2印件与背面1印件不符" + kCrLf},
      {"an album without a limit counts all models", 1, 4, 1, 0, true, 0, 3, 0, 0, 0, 0, 3, 1, 92, 55, false,
       "产品实际:总3模数(单面)" + kCrLf + "与系统数据:总4模不符[92x55]" + kCrLf},
      {"a back page on a single-sided order", 2, 1, 1, 0, false, 0, 1, 1, 0, 0, 0, 2, 1, 92, 55, false,
       "单面产品不能有背面印件" + kCrLf},
      {"a double-sided order without backs", 1, 1, 2, 0, false, 0, 2, 0, 0, 0, 0, 2, 1, 92, 55, false,
       "双面产品未发现背面印件" + kCrLf},
      {"single UV with a UV back", 2, 1, 1, 1, false, 0, 2, 0, 1, 1, 2, 4, 1, 92, 55, false,
       "UV面2件与印件数[2]不符" + kCrLf + "单面UV不能有背面UV印件" + kCrLf},
      {"double UV without a UV back", 1, 1, 1, 2, false, 0, 1, 0, 1, 0, 1, 3, 1, 92, 55, false,
       "双面UV未发现背面UV印件" + kCrLf + kCrLf + "发现非标准页面存在印件"},
      {"UV fronts and backs differ", 2, 1, 1, 2, false, 0, 2, 0, 2, 1, 3, 6, 1, 92, 55, false,
       "UV正面2件与UV背面1件不符" + kCrLf + kCrLf + "发现非标准页面存在印件"},
      {"UV pages without UV craft", 1, 1, 1, 0, false, 0, 1, 0, 1, 0, 1, 1, 1, 92, 55, false,
       "非UV工艺发现UV印件" + kCrLf},
      {"a page named only UV", 1, 1, 1, 1, false, 0, 1, 0, 0, 0, 1, 2, 1, 92, 55, false,
       "UV工艺未发现正面UV印件" + kCrLf + kCrLf + "发现非标准页面存在印件"},
      {"an unnamed page stops the summary", 1, 1, 1, 0, false, 0, 1, 0, 0, 0, 0, 2, 1, 92, 55, false,
       "产品实际:总2模数(单面)" + kCrLf + "与系统数据:总1模不符[92x55]" + kCrLf + kCrLf + "发现非标准页面存在印件"},
      {"a UV type above 2", 1, 1, 1, 3, false, 0, 1, 0, 0, 0, 0, 1, 1, 92, 55, false, "契约UV类型无效[3]" + kCrLf},
      {"a UV type below 0", 1, 1, 2, -1, false, 0, 1, 0, 0, 0, 0, 1, 1, 92, 55, false, "契约UV类型无效[-1]" + kCrLf},
  };
  // Contract resets every field, album and limit included, so no case inherits state from the one
  // before it.
  for (const Case& c : cases) {
    Contract(c.pieces, c.modules, c.faces, c.uv, c.album, c.limit);
    EXPECT_EQ(facade->CompareOrderPages(c.front, c.back, c.uvFront, c.uvBack, c.uvTotal, c.pages, c.perPage, c.widest,
                                        c.tallest),
              c.passed)
        << c.what;
    // The actual message goes into the failure output, because the Chinese expected texts are hard
    // to compare by eye.
    EXPECT_EQ(Message(), c.message) << c.what << ": " << Message().toStdString();
  }
}

TEST_F(CheckSaveTest, CheckOrderPagesCountsModelsAndPagesInMillimetres) {
  // 184 x 110 with modules 92 x 55: 2 x 2 = 4 one way, 4 x 2 = 8 the other; 4 counts.
  for (int unit : {3, 1}) {
    // The same 184 x 110 pages are written in units 3 and 1 and must give the same result, so the
    // page size is converted before models are counted.
    kxhost::Document document = OpenDocument({{"正面", 184, 110}, {"背面", 184, 110}}, unit);
    Contract(1, 4, 2, 0);
    EXPECT_TRUE(facade->CheckOrderPages(document)) << unit << " " << Message().toStdString();
    EXPECT_EQ(Message(), "双面，1件，4模，尺寸184×110") << "unit " << unit;
    Contract(1, 8, 2, 0);
    EXPECT_FALSE(facade->CheckOrderPages(document));
    EXPECT_EQ(Message(), "产品实际:总4模数(双面)" + kCrLf + "与系统数据:总8模不符[92x55]" + kCrLf);
    // Closed before the next unit rewrites and reopens the same file.
    document.Close();
  }

  // The page names classify, first match wins.
  kxhost::Document named =
      OpenDocument({{"正面", 92, 55}, {"UV正面", 92, 55}, {"正面UV背面", 92, 55}, {"封底背面", 92, 55}, {"", 92, 55}});
  // Double-sided with double UV, so pages named for UV sides count toward the UV tests. Only the
  // page-count line and the unclassified line appear, which means the unnamed last page is the one
  // left over.
  Contract(1, 1, 2, 2);
  EXPECT_FALSE(facade->CheckOrderPages(named));
  EXPECT_EQ(Message(), "实际页数[5]与要求页数[4]不匹配" + kCrLf + kCrLf + "发现非标准页面存在印件")
      << Message().toStdString();
}

// Each bad module size must be rejected before the page size is divided by it.
TEST_F(CheckSaveTest, AnUnusableModuleSizeFailsWithoutDividing) {
  kxhost::Document document = OpenDocument({{"正面", 92, 55}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Zero, negative, NaN, infinite, and 1e-300, which is positive and finite yet still rejected.
  const std::pair<double, double> sizes[] = {{0, 55}, {92, -1}, {nan, 55}, {92, inf}, {1e-300, 55}};
  for (const auto& size : sizes) {
    // Contract restores 92 x 55, so each pair changes both sides from that baseline.
    Contract(1, 1, 1, 0);
    facade->StandardModuleWidth = size.first;
    facade->StandardModuleHeight = size.second;
    EXPECT_FALSE(facade->CheckOrderPages(document)) << size.first << "x" << size.second;
    // Only the prefix and suffix are checked here, because how NaN and infinity are formatted is
    // not pinned. The zero case below pins the exact text.
    EXPECT_TRUE(Message().startsWith("契约模尺寸无效[")) << Message().toStdString();
    EXPECT_TRUE(Message().endsWith("]" + kCrLf)) << Message().toStdString();
  }
  facade->StandardModuleWidth = 0;
  facade->StandardModuleHeight = 55;
  facade->CheckOrderPages(document);
  EXPECT_EQ(Message(), "契约模尺寸无效[0x55]" + kCrLf);
}

// A document opened from JSON has no file, and a saved document without a contract beside it has
// nothing to compare. Both return 4, and no dialog object is created.
TEST_F(CheckSaveTest, NoContractOrNoFileGivesFourAndShowsNothing) {
  kxhost::Document unsaved = host.openJson(
      R"({"format": "kx-standin-document", "version": 1, "pages": [{"name": "正面", "size": [92, 55]}]})");
  EXPECT_EQ(Show(unsaved), 4);
  kxhost::Document saved = OpenDocument({{"正面", 92, 55}});
  EXPECT_EQ(Show(saved), 4);
  EXPECT_EQ(facade->checkSaveDialog_, nullptr);
}

TEST_F(CheckSaveTest, ARefusedLoginGivesTwo) {
  // The contract exists, so the check gets as far as asking for a login. Closing the login dialog
  // yields 2 before any check dialog is made.
  UiTest::WriteQvdContract(documentPath, Order());
  kxhost::Document document = OpenDocument({{"正面", 92, 55}});
  facade->Logout();
  WhenShown("KxLoginDialog", [](QWidget* d) { d->close(); });
  EXPECT_EQ(Show(document), 2);
  EXPECT_EQ(facade->checkSaveDialog_, nullptr);
}

TEST_F(CheckSaveTest, JobSheetQuestionsCallTheContextAndStop) {
  Order order;
  // Two crafts, only one of them printed, plus two job-sheet pages in the document, so both
  // job-sheet questions are asked.
  order.crafts = {{"覆膜", false}, {"哑膜", true}};
  UiTest::WriteOrderSoftwareContract(folder, order);
  kxhost::Document document = OpenDocument({{"正面", 92, 55}, {"加工单: 哑膜", 210, 297}, {"加工单: 烫金", 210, 297}});
  struct Case {
    int saveAnswer, createAnswer;
    QStringList calls;
  };
  // Answering yes to saving calls only SaveOrderSheet. Answering no to saving and yes to creating
  // calls delete and then generate, in that order. Either way the result is 2 and the check dialog
  // never opens.
  const Case cases[] = {
      {IDYES, IDNO, {"SaveOrderSheet"}},
      {IDNO, IDYES, {"DeleteOrderSheetPages", "GenerateOrderSheet"}},
  };
  for (const Case& c : cases) {
    // The scripted boxes answer in the order they were expected; a fresh set per case keeps
    // requests and failures per case.
    kx::test::ScriptedDialogs boxes;
    boxes.ExpectMessageBox(L"提示", L"检查到有加工单文件未保存，是否保存加工单?", c.saveAnswer);
    boxes.ExpectMessageBox(L"提示", L"检查到没有加工单文件，是否创建加工单?", c.createAnswer);
    // Cleared so each case sees only its own calls.
    services.calls.clear();
    EXPECT_EQ(Show(document), 2);
    EXPECT_EQ(services.calls, c.calls);
    EXPECT_TRUE(boxes.Failures().empty());
    EXPECT_EQ(boxes.PendingExpectations(), 0u);
    const auto requests = boxes.Requests();
    ASSERT_EQ(requests.size(), 2u) << "one question per job-sheet page kind";
    EXPECT_EQ(requests[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
  }
  EXPECT_EQ(facade->checkSaveDialog_, nullptr);

  // With the job-sheet PDF beside the document nothing is asked.
  document.Close();
  document = OpenDocument({{"正面", 92, 55}, {"背面", 92, 55}});
  // The sheet name is "加工单-" plus the contract's file name (the default order gives
  // "KX-2024-0001_名片"). Opening the file write-only creates an empty file, and its presence alone
  // stops both questions.
  QFile((folder + "/加工单-KX-2024-0001_名片.pdf")).open(QIODevice::WriteOnly);
  kx::test::ScriptedDialogs none;
  // Closing the check dialog gives 2, but unlike the question path the dialog object stays on the
  // facade.
  WhenShown("KxCheckSaveDialog", [](QWidget* d) { d->close(); });
  EXPECT_EQ(Show(document), 2);
  EXPECT_TRUE(none.Requests().empty());
  EXPECT_NE(facade->checkSaveDialog_, nullptr);
}

TEST_F(CheckSaveTest, BothSchemasShowTheDialogAndSaveTheResult) {
  // Run once with the order software's contract file and once with the one named after the
  // document.
  for (bool orderSoftware : {true, false}) {
    Order order;
    order.doubleSide = true;
    order.pieces = 1;
    order.modules = 4;
    // Written back as "FF00FF00" after pb_green is clicked, which shows the saved colour comes
    // from the dialog and not from the contract.
    order.mainColor = "FF0000FF";
    order.remark = "原备注";
    const std::string contract = orderSoftware ? UiTest::WriteOrderSoftwareContract(folder, order)
                                               : UiTest::WriteQvdContract(documentPath, order);
    kxhost::Document document = OpenDocument({{"正面", 184, 110}, {"背面", 184, 110}});
    // Despite this call, the remark written back below is still the contract's "原备注".
    facade->OnChangeRemark("常用", true);

    WhenShown("KxCheckSaveDialog", [&](QWidget* d) {
      EXPECT_EQ(Child<QLabel>(d, "l_FileName")->text(), "名片.cdr");
      EXPECT_EQ(Child<QLabel>(d, "l_FinalSize")->text(), "双面，1件，4模，尺寸184×110");
      EXPECT_EQ(Child<QTextEdit>(d, "edit_remark")->toPlainText(), "原备注");
      // The size group stays hidden when the check passes.
      EXPECT_TRUE(Child<QWidget>(d, "gb_Size")->isHidden());
      auto* save = Child<QPushButton>(d, "btn_save");
      EXPECT_TRUE(save->isEnabled());
      Child<QPushButton>(d, "pb_green")->click();
      save->click();
    });
    EXPECT_EQ(Show(document), 1) << orderSoftware;
    // The result is written into whichever contract file was read; the test reads it back from
    // that same path.
    facade->SaveCheckResult(documentPath.c_str());
    UiTest::Tools::ShareOderInfo written;
    ASSERT_TRUE(UiTest::ReadMessage(QString::fromStdString(contract), &written));
    EXPECT_EQ(written.maincolor(), "FF00FF00") << orderSoftware;
    EXPECT_EQ(written.remark(), "原备注");
    EXPECT_TRUE(written.ischeck());
    document.Close();
    // Removed because when both files exist the order software's one wins, which would hide the
    // other schema in the next iteration.
    QFile::remove(QString::fromStdString(contract));
  }
}

TEST_F(CheckSaveTest, ACorrectedModelSizeRechecksInTheOpenDialogAndIsWritten) {
  Order order;
  order.isAlbum = true;
  order.doubleSide = true;
  order.pageNumberLimit = 2;
  order.pieces = 1;
  order.modules = 4;
  // 184 / 46 = 4 by 110 / 55 = 2 gives 8 models against 4, so the check fails when the dialog
  // opens.
  order.moduleWidth = 46;  // wrong: 184 x 110 holds 4 modules of 92 x 55
  const std::string contract = UiTest::WriteOrderSoftwareContract(folder, order);
  kxhost::Document document = OpenDocument({{"正面", 184, 110}, {"背面", 184, 110}});

  bool enabledAfterModify = false, stayedOpen = false;
  QString messageAfterFault;
  bool saveAfterFault = true;
  WhenShown("KxCheckSaveDialog", [&](QWidget* d) {
    auto* save = Child<QPushButton>(d, "btn_save");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(Child<QWidget>(d, "gb_Size")->isHidden());
    EXPECT_EQ(Child<QDoubleSpinBox>(d, "doubleSpinBox_W")->value(), 46);

    // A host error while the pages are read fails the check; the dialog stays.
    host.faults().failOn("Page.SizeWidth");
    Child<QPushButton>(d, "pb_modify")->click();
    messageAfterFault = Child<QLabel>(d, "l_FinalSize")->text();
    saveAfterFault = save->isEnabled();

    // The second re-check succeeds with 92: 2 x 2 = 4 models, which enables save without closing
    // the dialog.
    Child<QDoubleSpinBox>(d, "doubleSpinBox_W")->setValue(92);
    Child<QPushButton>(d, "pb_modify")->click();
    enabledAfterModify = save->isEnabled();
    stayedOpen = d->isVisible();
    save->click();
  });
  EXPECT_EQ(Show(document), 1);
  EXPECT_EQ(messageAfterFault, "读取文档页面失败" + kCrLf);
  EXPECT_FALSE(saveAfterFault);
  EXPECT_TRUE(enabledAfterModify);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Message(), "双面，1件，4模，尺寸184×110");
  UiTest::Tools::ShareOderInfo written;
  ASSERT_TRUE(UiTest::ReadMessage(QString::fromStdString(contract), &written));
  // The corrected width is written to the contract, and the height is kept at 55.
  EXPECT_EQ(written.standardmodulewidth(), 92);
  EXPECT_EQ(written.standardmoduleheight(), 55);
  EXPECT_FALSE(written.ischeck()) << "the result is written only after publishing";
}

}  // namespace
