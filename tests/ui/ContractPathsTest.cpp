// The contract-data file beside a document and the paths built from it.

#include "FacadeFixture.h"
#include "KxContractCraft.h"
#include "KxContractPaths.h"
#include "OrderFiles.h"

#include <standin/Host.h>

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <filesystem>

namespace {

using UiTest::Order;

// StartFacade is called in each test, not in a SetUp. The helpers pre-fill their buffers so the
// test can see whether the facade wrote anything.
class ContractPathsTest : public FacadeFixture {
 protected:
  // A fresh folder under the test's own folder.
  QString Folder(const std::string& name) {
    const QString folder = folders.Path() + "/" + QString::fromStdString(name);
    // Removed first so a contract left by an earlier case or test cannot be found.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
  }

  std::string ContractPath(const std::string& document, bool* found) {
    char out[kKxPathBufferSize];
    // The 'x' fill has no terminator, so any string returned here was written by GetContractPath,
    // terminator included.
    std::memset(out, 'x', sizeof out);
    *found = facade->GetContractPath(out, document.c_str());
    return out;
  }
  // size lets a test pass a buffer smaller than kKxPathBufferSize.
  std::string PdfPath(const std::string& document, bool readContract = true, int size = kKxPathBufferSize) {
    std::vector<char> out(size_t(size), 'x');
    facade->GetPdfPath(out.data(), size, document.c_str(), readContract);
    return out.data();
  }
  std::string SheetPath(const std::string& document) {
    // "unchanged" is left when GetOrderSheetPath writes nothing.
    char out[kKxPathBufferSize] = "unchanged";
    facade->GetOrderSheetPath(out, kKxPathBufferSize, document.c_str());
    return out;
  }
};

TEST_F(ContractPathsTest, PathsByTheContractFilesBesideTheDocument) {
  StartFacade();
  struct Case {
    const char* what;
    std::string folder, document;
    bool orderSoftwareFile, qvdFile;
    std::string fileName;              // the contract's
    bool found;                        // GetContractPath's result
    std::string contract, pdf, sheet;  // in the folder
    bool warns;
  };
  // found is true only when the order software's 契约数据.kxd exists. A document-named contract alone
  // leaves found false and the PDF on the document's name. The sheet joins the names with "-"
  // after a contract file name, e.g. "加工单-KX1_名片.pdf", and with "_" after the document's name,
  // e.g. "加工单_名片.pdf".
  const Case cases[] = {
      {"both names: the order software's wins", "订单", "名片.cdr", true, true, "KX1_名片", true, "契约数据.kxd",
       "KX1_名片.pdf", "加工单-KX1_名片.pdf", false},
      {"only the document's name", "订单", "名片.cdr", false, true, "KX1_名片", false, "名片.kxd", "名片.pdf",
       "加工单_名片.pdf", false},
      {"neither", "订单", "名片.cdr", false, false, "", false, "名片.kxd", "名片.pdf", "加工单_名片.pdf", false},
      {"a dot in a folder is no extension", "v1.2", "名片", false, false, "", false, "名片.kxd", "名片.pdf",
       "加工单_名片.pdf", false},
      {"only the last extension goes", "订单", "名片.v2.cdr", false, false, "", false, "名片.v2.kxd", "名片.v2.pdf",
       "加工单_名片.v2.pdf", false},
  };
  for (const Case& c : cases) {
    const QString folder = Folder(c.folder);
    const std::string prefix = folder.toStdString() + "/";
    const std::string document = prefix + c.document;
    Order order;
    order.fileName = c.fileName;
    if (c.orderSoftwareFile) UiTest::WriteOrderSoftwareContract(folder, order);
    if (c.qvdFile) UiTest::WriteQvdContract(document, order);
    // Cleared per case so the warns column covers only this case; none of these cases warns.
    facade->warnLines.clear();

    bool found = false;
    EXPECT_EQ(ContractPath(document, &found), prefix + c.contract) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
    EXPECT_EQ(PdfPath(document), prefix + c.pdf) << c.what;
    EXPECT_EQ(SheetPath(document), prefix + c.sheet) << c.what;
    EXPECT_EQ(!facade->warnLines.isEmpty(), c.warns) << c.what;
  }
}

TEST_F(ContractPathsTest, AFileNameThatIsNoPlainNameNeverLeavesTheFolder) {
  StartFacade();
  const QString folder = Folder("订单");
  const std::string prefix = folder.toStdString() + "/";
  const std::string document = prefix + "名片.cdr";
  // Control characters are forbidden in Windows file names as the separators are.
  const std::string absolute = QFileInfo(folder).absolutePath().toStdString() + "/x";  // beside the folder
  // Each name, empty ones and those with control characters or separators alike, falls back to the
  // document's name and leaves two warnings across the two path calls.
  for (const std::string fileName : {"", ".", "..", "../名片", "a/b", "a\\b", "C:x", absolute.c_str(), "名片\r",
                                     "名\n片", "a\tb", "\x01", "a\x1f", "a\x7f", "KX1_名片\r\n加急"}) {
    Order order;
    order.fileName = fileName;
    UiTest::WriteOrderSoftwareContract(folder, order);
    facade->warnLines.clear();
    EXPECT_EQ(PdfPath(document), prefix + "名片.pdf") << fileName;
    EXPECT_EQ(SheetPath(document), prefix + "加工单_名片.pdf") << fileName;
    EXPECT_EQ(facade->warnLines.size(), 2) << fileName;
  }
}

// An empty path names no contract and no PDF, leaves the sheet buffer untouched, and
// SaveCheckResult must return on both "" and nullptr.
TEST_F(ContractPathsTest, AnEmptyDocumentPathNamesNoFile) {
  StartFacade();
  bool found = true;
  EXPECT_EQ(ContractPath("", &found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(PdfPath(""), "") << "a PDF with no folder would land anywhere";
  EXPECT_EQ(SheetPath(""), "unchanged");
  facade->SaveCheckResult("");
  facade->SaveCheckResult(nullptr);
}

TEST_F(ContractPathsTest, APathIsCopiedOutWholeOrNotAtAll) {
  StartFacade();
  const QString folder = Folder("订单");
  const std::string prefix = folder.toStdString() + "/";
  // A document whose PDF path is exactly 1023 bytes fits a 1024-byte buffer.
  const size_t room = kKxPathBufferSize - 1 - prefix.size() - std::strlen(".pdf");
  const std::string fits = prefix + std::string(room, 'a') + ".cdr";
  EXPECT_EQ(PdfPath(fits).size(), size_t(kKxPathBufferSize - 1));
  EXPECT_EQ(PdfPath(fits, true, kKxPathBufferSize - 1), "") << "one byte short: nothing, never a cut path";

  // One more byte and the PDF path no longer fits, so the output is empty.
  const std::string tooLong = prefix + std::string(room + 1, 'a') + ".cdr";
  EXPECT_EQ(PdfPath(tooLong), "");
  bool found = true;
  // A document path longer than the buffer gives an empty contract path and found false.
  EXPECT_EQ(ContractPath(prefix + std::string(kKxPathBufferSize, 'a') + ".cdr", &found), "");
  EXPECT_FALSE(found);
}

TEST_F(ContractPathsTest, PdfPathWithoutReadingUsesTheLastReadFileName) {
  StartFacade();
  const QString folder = Folder("订单");
  const std::string prefix = folder.toStdString() + "/";
  Order order;
  order.fileName = "第一";
  UiTest::WriteOrderSoftwareContract(folder, order);
  EXPECT_EQ(PdfPath(prefix + "名片.cdr"), prefix + "第一.pdf");
  order.fileName = "第二";
  UiTest::WriteOrderSoftwareContract(folder, order);
  // With readContract false the facade keeps the file name from its last read, so the rewritten
  // "第二" is seen only once reading is asked for again.
  EXPECT_EQ(PdfPath(prefix + "名片.cdr", false), prefix + "第一.pdf");
  EXPECT_EQ(PdfPath(prefix + "名片.cdr", true), prefix + "第二.pdf");
}

TEST_F(ContractPathsTest, OrderSheetDataComesFromTheDocumentsContract) {
  StartFacade();
  standin::Host host;
  const QString folder = Folder("订单");
  const std::string documentPath = folder.toStdString() + "/名片.cdr";
  UiTest::WriteDocument(documentPath, {{"正面", 92, 55}});
  kxhost::Document document = host.openFile(documentPath);

  std::vector<KxContractCraft*> crafts;
  // The "-" and -1 sentinels show which outputs GetOrderSheetData left untouched.
  std::string templateFolder = "-", orderNo = "-", date = "-", fileName = "-", checkMan = "-", paper = "-";
  int printCount = -1, faces = -1;
  auto read = [&]() {
    facade->GetOrderSheetData(document, crafts, templateFolder, orderNo, date, fileName, checkMan, paper, printCount,
                              faces);
  };
  read();
  EXPECT_EQ(orderNo, "-") << "without a contract nothing is written";
  EXPECT_EQ(faces, -1);

  Order order;
  order.doubleSide = true;
  order.crafts = {{"哑膜", true}, {"烫金", false}};
  UiTest::WriteQvdContract(documentPath, order);
  read();
  // These values come from the default Order written by UiTest::WriteQvdContract; faces is 2
  // because of doubleSide.
  EXPECT_EQ(orderNo, "KX-2024-0001");
  EXPECT_EQ(fileName, "KX-2024-0001_名片");
  EXPECT_EQ(date, "2024-05-01");
  EXPECT_EQ(checkMan, "李四");
  EXPECT_EQ(paper, "300g铜版纸");
  EXPECT_EQ(templateFolder, "/templates/名片/");
  EXPECT_EQ(printCount, 1000);
  EXPECT_EQ(faces, 2);
  ASSERT_EQ(crafts.size(), 2u);
  EXPECT_EQ(crafts, facade->ContractCrafts) << "the facade keeps the crafts";
  EXPECT_EQ(crafts[0]->Name, "哑膜");
  EXPECT_TRUE(crafts[0]->IsPrint);
}

TEST_F(ContractPathsTest, AnUnreadableContractLendsNoEarlierOrder) {
  StartFacade();
  standin::Host host;
  const QString first = Folder("一");
  Order order;
  order.crafts = {{"哑膜", true}};
  UiTest::WriteOrderSoftwareContract(first, order);
  // Called with no buffer only to make the facade read the first contract into its fields.
  facade->GetPdfPath(nullptr, 0, (first + "/a.cdr").toStdString().c_str(), true);
  ASSERT_EQ(facade->OrderNo, "KX-2024-0001");
  ASSERT_EQ(facade->ContractCrafts.size(), 1u);

  // A contract "file" that cannot be read: a folder of that name.
  const QString second = Folder("二");
  // A folder in the contract file's place exists but cannot be read. Every contract field must be
  // cleared, not kept from the first order, and a warning logged.
  QDir().mkpath(second + "/契约数据.kxd");
  facade->warnLines.clear();
  EXPECT_EQ(PdfPath((second + "/b.cdr").toStdString()), (second + "/b.pdf").toStdString());
  EXPECT_EQ(facade->OrderNo, "");
  EXPECT_EQ(facade->FileName, "");
  EXPECT_EQ(facade->Modules, 0);
  EXPECT_EQ(facade->StandardModuleWidth, 0);
  EXPECT_TRUE(facade->MainColor.isEmpty());
  EXPECT_TRUE(facade->ContractCrafts.empty());
  EXPECT_FALSE(facade->warnLines.isEmpty());
}

TEST_F(ContractPathsTest, SaveCheckResultWritesIntoTheExistingContractOnly) {
  StartFacade();
  const QString folder = Folder("订单");
  const std::string document = folder.toStdString() + "/名片.cdr";
  // Stores the colour and remark that SaveCheckResult later writes.
  facade->OnCheckSaveCompleted("FF00FF00", QString::fromUtf8("加急,覆膜"));

  facade->SaveCheckResult(document.c_str());
  // Without a contract beside the document nothing is written and no file is created.
  EXPECT_FALSE(std::filesystem::exists(folder.toStdString() + "/名片.kxd")) << "no contract file is created";

  for (bool orderSoftware : {true, false}) {
    Order order;
    const std::string path =
        orderSoftware ? UiTest::WriteOrderSoftwareContract(folder, order) : UiTest::WriteQvdContract(document, order);
    facade->SaveCheckResult(document.c_str());
    UiTest::Tools::ShareOderInfo written;
    ASSERT_TRUE(UiTest::ReadMessage(QString::fromStdString(path), &written));
    EXPECT_EQ(written.maincolor(), "FF00FF00") << orderSoftware;
    EXPECT_EQ(written.remark(), "加急,覆膜") << orderSoftware;
    EXPECT_TRUE(written.ischeck()) << orderSoftware;
    EXPECT_EQ(written.orderno(), "KX-2024-0001") << "the rest stays";
    // Removed so the next schema's file is the only one found.
    std::filesystem::remove(path);
  }
}

}  // namespace
