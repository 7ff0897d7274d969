// Saving, PDF publishing and the bill commands through the host program,
// with the core and the docker loaded as the host loads them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "../SaveTestSupport.h"
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"
#include "ShareOderInfo.pb.h"

#include <google/protobuf/text_format.h>

#include <sys/stat.h>

#include <functional>
#include <iostream>

#include <QString>

namespace {

// One A4 page holding one page-sized piece (and a guideline the save removes).
const char kSheetDocument[] = R"({"format":"kx-standin-document","version":1,"pages":[{"size":[210,297],"activeLayer":2,
  "layers":[{"kind":"guides","name":"辅助线","shapes":[{"type":9,"guide":[5,0,90]}]},
  {"name":"图层 1","shapes":[{"type":1,"box":[0,0,210,297],"fill":{"uniform":{"cmyk":[0,60,0,0]}}}]}]}]})";

class SaveEndToEnd : public ::testing::Test {
 protected:
  SaveEndToEnd() {
    env = kxtest::KxSessionEnvironment(dir.path());
    env.insert("KX_FONT_DIR", KX_FONT_DIR);
    // A remembered plain user, so no login is asked.
    QProcess config;
    config.setProcessEnvironment(env);
    config.start(KX_DEMO_CONFIG, {"演示用户", "星河印务有限公司"});
    EXPECT_TRUE(config.waitForFinished(-1));
    EXPECT_EQ(config.exitCode(), 0) << config.readAllStandardError().toStdString();
  }

  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

  // Runs the script; its standard error.
  std::string Run(const std::string& script, int* exitCode = nullptr) {
    WriteText(Path("session.txt"), script);
    return RunProgram(KX_HOST_PROGRAM, HostArguments(), exitCode);
  }

  // Runs the script with the folder "small" a file system of its own of
  // 256 KB, in a user namespace: the files named are copied in, then prepare
  // runs there ("fill" fills it up, "readonly" makes it read-only); after the
  // session the files named in keep are copied back beside the test as
  // "kept-NAME". False when no such file system can be made here.
  bool RunOnSmallDisk(const std::string& script, const QStringList& files, const std::string& prepare,
                      const QStringList& keep, std::string* err) {
    if (QProcess::execute("unshare", {"-r", "-m", "true"}) != 0) return false;
    WriteText(Path("session.txt"), script);
    QDir().mkpath(dir.filePath("small"));
    QString shell = "mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 99; ";
    for (const QString& file : files) shell += "cp \"" + dir.filePath(file) + "\" \"$0/\" || exit 98; ";
    if (prepare == "fill") shell += "dd if=/dev/zero of=\"$0/fill\" bs=4k 2>/dev/null; ";
    if (prepare == "readonly") shell += "mount -o remount,ro \"$0\" || exit 97; ";
    shell += "\"$@\"; s=$?; ";
    for (const QString& file : keep) shell += "cp \"$0/" + file + "\" \"" + dir.filePath("kept-" + file) + "\"; ";
    shell += "exit $s";
    QStringList arguments{"-r", "-m", "sh", "-c", shell, dir.filePath("small"), KX_HOST_PROGRAM};
    arguments << HostArguments();
    int exitCode = -1;
    *err = RunProgram("unshare", arguments, &exitCode);
    if (exitCode == 99 || exitCode == 98 || exitCode == 97) return false;
    EXPECT_EQ(exitCode, 0) << *err;
    return true;
  }

  static QStringList HostArguments() {
    return {"--script", "session.txt", "--core", KX_CORE_X6, "--docker", KX_DOCKER};
  }

  std::string RunProgram(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess host;
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(dir.path());
    host.start(program, arguments);
    EXPECT_TRUE(host.waitForFinished(-1));  // a hang is left to ctest
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    kxtest::ExpectNoSanitizerFinding("kxhost", host.exitCode(), errors);
    if (exitCode)
      *exitCode = host.exitCode();
    else
      EXPECT_EQ(host.exitCode(), 0);
    return errors.toStdString();
  }

  // The contract data beside the documents, from protobuf text.
  void WriteContract(const std::string& text) {
    KxC::Tools::ProtoBuf::ShareOderInfo contract;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &contract));
    std::string bytes;
    ASSERT_TRUE(contract.SerializePartialToString(&bytes));
    WriteText(Path("契约数据.kxd"), bytes);
  }
  bool ContractChecked(const std::string& path) {
    KxC::Tools::ProtoBuf::ShareOderInfo contract;
    EXPECT_TRUE(contract.ParsePartialFromString(Slurp(path))) << path;
    return contract.ischeck();
  }

  // The sample order: its contract text with the template folder filled in,
  // under another order number when one is given.
  void WriteSampleOrder(const std::string& orderNo = "KX2024") {
    std::string text = Slurp(KX_SAMPLES "/order/contract.txt");
    const std::string marker = "@TEMPLATES@";
    for (size_t at; (at = text.find(marker)) != std::string::npos;)
      text.replace(at, marker.size(), KX_SAMPLES "/order/templates");
    const std::string number = "OrderNo: \"KX2024\"";
    text.replace(text.find(number), number.size(), "OrderNo: \"" + orderNo + "\"");
    WriteContract(text);
    WriteText(Path("card-order.cdr"), Slurp(KX_SAMPLES "/order/card-order.cdr"));
  }

  QTemporaryDir dir;
  QProcessEnvironment env;
};

TEST_F(SaveEndToEnd, PlainUsersSaveAndPdfPublishing) {
  WriteText(Path("card.cdr"), kSheetDocument);
  WriteText(Path("poster.cdr"), kSheetDocument);
  const std::string err =
      Run("open card.cdr\nanswer no\nclick pb_save\nopen poster.cdr\nanswer no\nclick pb_PDF\nquit\n");
  EXPECT_EQ(err.find("unexpected"), std::string::npos) << err;
  // Saved documents publish beside themselves, and close.
  for (const char* pdf : {"card.pdf", "poster.pdf"}) {
    EXPECT_EQ(PdfInfo(Path(pdf), "Pages"), "1") << pdf;
    EXPECT_EQ(PdfInfo(Path(pdf), "Creator"), "Tulvane") << pdf;
    EXPECT_EQ(PdfInfo(Path(pdf), "Page size"), "595 x 842 pts (A4)") << pdf;
  }
}

TEST_F(SaveEndToEnd, NeverSavedDocumentAsksForItsPdfName) {
  const std::string err = Run("new 210 297\nanswer file " + Path("名片.pdf") + "\nclick pb_save\nquit\n");
  // An empty document: the pre-check refuses it before any file dialog.
  EXPECT_NE(Slurp(Path("msgbox.log")).find("保存PDF失败, 文档中没有物件."), std::string::npos) << err;
  EXPECT_FALSE(QFile::exists(dir.filePath("名片.pdf")));
}

// A path longer than the save-file dialog's buffer is no cancel: the user is
// told and asked again, and the name chosen then is saved.
TEST_F(SaveEndToEnd, APdfNameLongerThanTheDialogsBufferIsToldAndAskedAgain) {
  WriteText(Path("sheet.cdr"), kSheetDocument);
  const std::string tooLong = Path("") + "/" + std::string(120, 'a') + "/" + std::string(140, 'b') + ".pdf";
  const std::string err = Run("new sheet.cdr\nanswer file " + tooLong + "\nanswer ok\nanswer file " + Path("名片.pdf") +
                              "\nanswer no\nclick pb_save\nquit\n");
  const std::string log = Slurp(Path("msgbox.log"));
  EXPECT_NE(
      log.find("MessageBox\t警告\t文件路径过长: 所选的路径超过259个字符的上限, 未保存. 请选择较短的文件名或目录.\t"),
      std::string::npos)
      << log << err;
  EXPECT_EQ(PdfInfo(Path("名片.pdf"), "Pages"), "1") << log << err;
}

TEST_F(SaveEndToEnd, BillCommandsWithoutContractDataAndTheMenu) {
  WriteText(Path("card.cdr"), kSheetDocument);
  Run("open card.cdr\nclick pb_createBill\nanswer menu 112\nsend 1042\nwait 200\nquit\n");
  const std::string log = Slurp(Path("msgbox.log"));
  EXPECT_NE(log.find("提示\t该文档无加工单"), std::string::npos) << log;
  EXPECT_NE(log.find("Menu\t\t&生成加工单 &保存加工单\t112"), std::string::npos) << log;
  EXPECT_NE(log.find("提示\t请先生成加工单"), std::string::npos) << log;
}

TEST_F(SaveEndToEnd, OrderBillAndPdfFromTheSampleOrder) {
  WriteSampleOrder();

  const std::string err =
      Run("open card-order.cdr\nclick pb_createBill\nclick pb_saveBill\nanswer no\nclick pb_PDF\nquit\n");
  EXPECT_EQ(err.find("unexpected"), std::string::npos) << err;
  const std::string bill = Path("加工单-KX2024_星河名片.pdf");
  EXPECT_EQ(PdfInfo(bill, "Pages"), "2");
  EXPECT_EQ(PdfInfo(bill, "Creator"), "RaDiza");
  EXPECT_EQ(PdfInfo(bill, "Page size"), "595 x 842 pts (A4)");
  // Qt maps some CJK glyphs to Kangxi radicals: compare NFKC-normalised text.
  const QString shown = QString::fromStdString(RunTool("pdftotext -enc UTF-8 " + Quoted(bill) + " -"))
                            .normalized(QString::NormalizationForm_KC);
  for (const char* field : {"名片加工单", "05-01", "星河名片", "铜版纸", "双面", "2000", "覆膜", "哑膜", "李四"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(field))) << field << "\n" << shown.toStdString();
  RunTool("pdftoppm -r 150 -png -f 2 -l 2 " + Quoted(bill) + " " + Quoted(Path("bill")));
  EXPECT_EQ(ReadBarcodes(Path("bill-2.png")), "CODE-39:KX2024\n");
  // The order's PDF: the contract's file name, both faces.
  const std::string pdf = Path("KX2024_星河名片.pdf");
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Creator"), "Tulvane");
}

TEST_F(SaveEndToEnd, ContractSaveChecksPublishesMarksAndOpens) {
  // A double-sided one-piece order without printed crafts: the page check
  // passes and no bill is asked for.
  const std::string proto = KX_SAMPLES "/../ProtoBuf";
  WriteText(Path("contract.txt"),
            "OrderNo: \"KX2025\" Pieces: 1 Modules: 1 IsDoubleSide: true UVType: 0\n"
            "StandardModuleWidth: 92 StandardModuleHeight: 56 MainColor: \"FF00A0E0\" Remark: \"\"\n"
            "Date: \"2025-03-01 10:00:00\" FileName: \"KX2025_契约名片\" CheckMan: \"王五\"\n"
            "Paper: \"300g铜版纸\" PrintCount: 500 IsCheck: false IsAlbum: false PageNumberLimit: 0\n");
  const std::string protoc = "protoc -I " + Quoted(proto) + " " + Quoted(proto + "/ShareOderInfo.proto") +
                             " --%s=KxC.Tools.ProtoBuf.ShareOderInfo";
  auto Protoc = [&](const char* mode, const std::string& in, const std::string& out) {
    std::string line = protoc;
    line.replace(line.find("%s"), 2, mode);
    return RunTool(line + " < " + Quoted(in) + (out.empty() ? "" : " > " + Quoted(out)) + " && echo ok");
  };
  ASSERT_EQ(Protoc("encode", Path("contract.txt"), Path("契约数据.kxd")), "ok\n")
      << "protoc could not encode the contract";
  WriteText(Path("card-order.cdr"), Slurp(KX_SAMPLES "/order/card-order.cdr"));

  // Publishing closes the document; the pre-check changed it, so the host asks: no.
  const std::string err =
      Run("open card-order.cdr\ndialog KxCheckSaveDialog click btn_save\nanswer no\nsend 1039\nwait 200\nquit\n");
  EXPECT_EQ(err.find("unexpected"), std::string::npos) << err;
  const std::string pdf = Path("KX2025_契约名片.pdf");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf))) << "no contract-named PDF\n"
                                                          << err << Slurp(Path("msgbox.log"));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2") << "the PDF holds the front and the back";
  EXPECT_EQ(PdfInfo(pdf, "Creator"), "Tulvane");
  EXPECT_FALSE(QFile::exists(dir.filePath("card-order.pdf"))) << "the PDF was named after the document";
  const std::string decoded = Protoc("decode", Path("契约数据.kxd"), "");
  EXPECT_NE(decoded.find("IsCheck: true"), std::string::npos) << "the contract is not marked checked:\n" << decoded;
  const std::string shell = Slurp(Path("shell.log"));
  EXPECT_NE(shell.find("open\t" + pdf + "\t"), std::string::npos) << "the PDF was not opened:\n" << shell;
}

// A bill's save needs the document's folder: a document never saved is told so.
TEST_F(SaveEndToEnd, SavingTheBillOfANeverSavedDocumentSaysWhy) {
  WriteText(Path("bill-template.cdr"), R"({"format":"kx-standin-document","version":1,"pages":[
    {"size":[210,297],"layers":[{"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[
      {"type":1,"box":[0,0,210,297]}]}]},
    {"name":"加工单: 印刷","size":[210,297],"layers":[{"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[
      {"type":1,"box":[10,10,200,287]}]}]}]})");
  const std::string err = Run("new bill-template.cdr\nclick pb_saveBill\nquit\n");
  const std::string log = Slurp(Path("msgbox.log"));
  EXPECT_NE(log.find("MessageBox\t提示\t文档尚未保存, 请先保存文档, 再保存加工单.\t"), std::string::npos) << log << err;
}

// An order number Code 39 cannot show: the bills come without a barcode, and
// the user is told once why.
TEST_F(SaveEndToEnd, AnOrderNumberWithoutBarcodeIsToldOnce) {
  WriteSampleOrder("KX*2024");
  const std::string err = Run("open card-order.cdr\nclick pb_createBill\nquit\n");
  const std::string log = Slurp(Path("msgbox.log"));
  const std::string told = "MessageBox\t提示\t生产单号“KX*2024”含有Code 39条码不能表示的字符, 加工单未生成条码.\t";
  const size_t at = log.find(told);
  EXPECT_NE(at, std::string::npos) << log << err;
  EXPECT_EQ(log.find(told, at + 1), std::string::npos) << "two bills, one message\n" << log;
}

// Publishing onto a full disk or into a folder that may not be written: the
// user sees the host's reason and the file; the old PDF stays, the document
// stays open, the contract is not marked.
TEST_F(SaveEndToEnd, PublishFailuresShowTheHostsReason) {
  WriteText(Path("card.cdr"), kSheetDocument);
  WriteText(Path("card.pdf"), "the old PDF");
  const std::string small = dir.filePath("small").toStdString();
  std::string err;
  if (!RunOnSmallDisk("open " + small + "/card.cdr\nclick pb_PDF\nquit\n", {"card.cdr", "card.pdf"}, "fill",
                      {"card.pdf"}, &err))
    GTEST_SKIP() << "no small file system can be made here";
  std::string log = Slurp(Path("msgbox.log"));
  EXPECT_NE(log.find("MessageBox\t警告\t保存PDF失败: There is not enough space on the disk. " + small + "/card.pdf"),
            std::string::npos)
      << log << err;
  EXPECT_EQ(Slurp(Path("kept-card.pdf")), "the old PDF");

  // A read-only folder: the host's "access denied" and the file.
  QFile::remove(dir.filePath("msgbox.log"));
  ASSERT_TRUE(RunOnSmallDisk("open " + small + "/card.cdr\nclick pb_PDF\nquit\n", {"card.cdr"}, "readonly", {}, &err));
  log = Slurp(Path("msgbox.log"));
  EXPECT_NE(log.find("MessageBox\t警告\t保存PDF失败: Access is denied. " + small + "/card.pdf"), std::string::npos)
      << log << err;

  // The contract branch of "保存": nothing marked.
  QFile::remove(dir.filePath("msgbox.log"));
  WriteContract(
      "OrderNo: \"KX2025\" Pieces: 1 Modules: 1 IsDoubleSide: true UVType: 0\n"
      "StandardModuleWidth: 92 StandardModuleHeight: 56 MainColor: \"FF00A0E0\" Remark: \"\"\n"
      "Date: \"2025-03-01 10:00:00\" FileName: \"KX2025_契约名片\" CheckMan: \"王五\"\n"
      "Paper: \"300g铜版纸\" PrintCount: 500 IsCheck: false IsAlbum: false PageNumberLimit: 0\n");
  WriteText(Path("card-order.cdr"), Slurp(KX_SAMPLES "/order/card-order.cdr"));
  ASSERT_TRUE(RunOnSmallDisk("open " + small +
                                 "/card-order.cdr\ndialog KxCheckSaveDialog click btn_save\n"
                                 "send 1039\nwait 200\nquit\n",
                             {"card-order.cdr", "契约数据.kxd"}, "fill", {"契约数据.kxd"}, &err));
  log = Slurp(Path("msgbox.log"));
  EXPECT_NE(log.find("MessageBox\t警告\t保存PDF失败: There is not enough space on the disk. " + small +
                     "/KX2025_契约名片.pdf"),
            std::string::npos)
      << log << err;
  EXPECT_FALSE(ContractChecked(Path("kept-契约数据.kxd")));
  EXPECT_EQ(Slurp(Path("shell.log")).find("KX2025"), std::string::npos) << "nothing was opened";
}

// The contract mark after the check-before-save dialog's "保存": the PDF is
// out, but a contract that cannot be rewritten stays as it was and the user
// is told the order was not marked as checked, and why. The contract lies
// beside the document, or (for a read-only mount and a full disk) is a link
// from there into a small file system of its own.
TEST_F(SaveEndToEnd, AContractThatCannotBeMarkedIsTold) {
  WriteContract(
      "OrderNo: \"KX2025\" Pieces: 1 Modules: 1 IsDoubleSide: true UVType: 0\n"
      "StandardModuleWidth: 92 StandardModuleHeight: 56 MainColor: \"FF00A0E0\" Remark: \"\"\n"
      "Date: \"2025-03-01 10:00:00\" FileName: \"KX2025_契约名片\" CheckMan: \"王五\"\n"
      "Paper: \"300g铜版纸\" PrintCount: 500 IsCheck: false IsAlbum: false PageNumberLimit: 0\n");
  const std::string bytes = Slurp(Path("契约数据.kxd"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("order"));
  WriteText(Path("order/card-order.cdr"), Slurp(KX_SAMPLES "/order/card-order.cdr"));
  const std::string contract = Path("order/契约数据.kxd");
  const std::string script =
      "open order/card-order.cdr\ndialog KxCheckSaveDialog click btn_save\nanswer no\nsend 1039\nwait 200\nquit\n";
  const std::string told =
      "MessageBox\t警告\tPDF已保存, 但订单未能标记为已检查: 无法写入契约数据文件“" + contract + "”: ";
  struct Row {
    const char* what;
    const char* disk;  // "" for the folder as it is
    const char* reason;
  };
  const Row rows[] = {
      {"a read-only contract", "", "it is read-only."},
      {"a read-only mount", "readonly", "Read-only file system."},
      {"a full disk", "fill", "No space left on device."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QFile::remove(QString::fromStdString(contract));
    QFile::remove(dir.filePath("msgbox.log"));
    QFile::remove(dir.filePath("order/KX2025_契约名片.pdf"));
    std::string err, kept = contract;
    if (std::string(row.disk).empty()) {
      WriteText(contract, bytes);
      ASSERT_EQ(::chmod(contract.c_str(), 0444), 0);
      err = Run(script);
    } else {
      ASSERT_TRUE(QFile::link(dir.filePath("small/契约数据.kxd"), QString::fromStdString(contract)));
      if (!RunOnSmallDisk(script, {"契约数据.kxd"}, row.disk, {"契约数据.kxd"}, &err)) {
        std::cout << "[ SKIPPED ] " << row.what << ": no small file system can be made here\n";
        continue;
      }
      kept = Path("kept-契约数据.kxd");
      EXPECT_TRUE(QFileInfo(QString::fromStdString(contract)).isSymLink());
    }
    const std::string log = Slurp(Path("msgbox.log"));
    EXPECT_NE(log.find(told + row.reason + "\t"), std::string::npos) << log << err;
    EXPECT_EQ(Slurp(kept), bytes) << "the contract changed";
    EXPECT_TRUE(QFile::exists(dir.filePath("order/KX2025_契约名片.pdf"))) << "the PDF was published";
    ::chmod(contract.c_str(), 0644);
  }
}

// A contract past what the plug-in reads is named with that reason, not
// passed off as a document without a job sheet.
TEST_F(SaveEndToEnd, AContractPastTheReadLimitIsToldAsSuch) {
  WriteText(Path("card-order.cdr"), Slurp(KX_SAMPLES "/order/card-order.cdr"));
  const QString contract = dir.filePath("契约数据.kxd");
  {
    QFile file(contract);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize((qint64(64) << 20) + 1));
  }
  const std::string err = Run("open card-order.cdr\nclick pb_createBill\nquit\n");
  const std::string log = Slurp(Path("msgbox.log"));
  EXPECT_NE(log.find("MessageBox\t提示\t无法读取契约数据文件“" + contract.toStdString() +
                     "”: 文件大于64 MB, 超过插件读取的上限.\t"),
            std::string::npos)
      << log << err;
  EXPECT_EQ(log.find("该文档无加工单"), std::string::npos) << log;
  EXPECT_EQ(QFileInfo(contract).size(), (qint64(64) << 20) + 1);
}

}  // namespace

namespace {

// A remark phrase added in the check-before-save dialog whose store cannot
// take it: the user is told which file and why, and the store is left as it
// was; a damaged store is set aside and the phrase written to a new one.
TEST_F(SaveEndToEnd, ARemarkPhraseThatCannotBeStoredIsTold) {
  WriteContract(
      "OrderNo: \"KX2025\" Pieces: 1 Modules: 1 IsDoubleSide: true UVType: 0\n"
      "StandardModuleWidth: 92 StandardModuleHeight: 56 MainColor: \"FF00A0E0\" Remark: \"\"\n"
      "Date: \"2025-03-01 10:00:00\" FileName: \"KX2025_契约名片\" CheckMan: \"王五\"\n"
      "Paper: \"300g铜版纸\" PrintCount: 500 IsCheck: false IsAlbum: false PageNumberLimit: 0\n");
  WriteText(Path("card-order.cdr"), Slurp(KX_SAMPLES "/order/card-order.cdr"));
  const std::string remarks = Path("common/RaDiza/KxCorelDRAW/configs/remarks.db");
  const std::string damaged("\x0F\x0F\x0F", 3);
  const std::string script =
      "open card-order.cdr\ndialog KxCheckSaveDialog set box_Remarks=加急\n"
      "dialog KxCheckSaveDialog click pb_AddRemark\nanswer ok\ndialog KxCheckSaveDialog close\nclick pb_save\nquit\n";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string told;
  } rows[] = {
      {"a read-only file",
       [&] {
         WriteText(remarks, "");
         ::chmod(remarks.c_str(), 0444);
       },
       "保存备注短语失败: 无法写入配置文件“" + remarks + "”: it is read-only. 备注短语“加急”未保存."},
      {"a folder", [&] { QDir().mkpath(QString::fromStdString(remarks)); },
       "保存备注短语失败: 无法读取配置文件“" + remarks + "”: 它是文件夹, 不是文件. 备注短语“加急”未保存."},
      {"a damaged file", [&] { WriteText(remarks, damaged); },
       "配置文件“remarks.db”已经损坏, 已另存为“remarks.db.damaged”, 备注短语已保存到新的配置文件."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QFile::remove(dir.filePath("msgbox.log"));
    row.make();
    const bool folder = QFileInfo(QString::fromStdString(remarks)).isDir();
    const std::string before = folder ? std::string() : Slurp(remarks);
    const std::string err = Run(script);
    const std::string log = Slurp(Path("msgbox.log"));
    EXPECT_NE(log.find("MessageBox\t警告\t" + row.told + "\t"), std::string::npos) << log << err;
    if (std::string(row.what) == "a damaged file") {
      EXPECT_EQ(Slurp(remarks + ".damaged"), damaged);
      EXPECT_NE(Slurp(remarks).find("加急"), std::string::npos);
    } else if (folder) {
      EXPECT_TRUE(QFileInfo(QString::fromStdString(remarks)).isDir());
    } else {
      EXPECT_EQ(Slurp(remarks), before);
    }
    ::chmod(remarks.c_str(), 0644);
    QDir(QString::fromStdString(remarks)).removeRecursively();
    QFile::remove(QString::fromStdString(remarks));
  }
}

}  // namespace
