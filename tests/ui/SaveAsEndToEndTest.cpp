// The host program with the core, the docker and the fake print service: a
// company user presses "保存", dialog steps choose an order, the proposed
// name is the one the order spells; a second "保存" asks the service
// nothing and proposes the folder chosen the first time.
#include "KxFakeCatalogue.h"
#include "KxFakePrintService.h"
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"

#include <KxLocalConfig.h>
#include <KxUser.h>

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <cstdlib>

namespace {

QString BinDir() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2); }
QString Sample() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")) + "/samples/business-cards.cdr"; }

class SaveAsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("orders");
    if (!QFile::exists(BinDir() + "/kxhost") || !QFile::exists(BinDir() + "/libKxCorelDRAWATL.so"))
      GTEST_SKIP() << "the host program or the docker is not built";
    kxtest::ScriptSampleCatalogue(fake, "site-1");
    RememberCompany();
  }

  // A company user remembered from an earlier login: current at start-up
  // (the latest login is).
  void RememberCompany(const char* site = "site-1", int month = 1) {
    qputenv("KX_COMMON_APPDATA", (dir.path() + "/common").toUtf8());
    qputenv("KX_USER_APPDATA", (dir.path() + "/user").toUtf8());
    {
      KxLocalConfig config(nullptr);
      KxUI::Models::KxUser user(nullptr);
      user.SetUserID(QStringLiteral("12"));
      user.SetUserName(QString::fromUtf8(month == 1 ? "zhang" : "li"));
      user.SetCompanyName(QString::fromUtf8("某公司"));
      user.SetWebSiteIDGuid(QString::fromUtf8(site));
      user.SetUserType(2);
      user.SetLoginTime(QDateTime(QDate(2024, month, 1), QTime(9, 0), Qt::UTC));
      config.SaveUser(&user);
    }
    qunsetenv("KX_COMMON_APPDATA");
    qunsetenv("KX_USER_APPDATA");
  }

  QStringList FileDialogs() const {
    QFile file(dir.path() + "/msgbox.log");
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
      if (line.startsWith("FileDialog\t")) lines << line;
    return lines;
  }

  int Run(const QString& script, QString* output) {
    QFile file(dir.path() + "/session.txt");
    file.open(QIODevice::WriteOnly);
    file.write(script.toUtf8());
    file.close();
    QProcess process;
    QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
    env.insert("KX_PRODUCT_API_URL", QString::fromStdString(fake.BaseUrl()));
    if (!stallSeconds.isEmpty()) env.insert("KX_TRANSFER_STALL_SECONDS", stallSeconds);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                         BinDir() + "/libKxCorelDRAWATL.so", "--script", file.fileName()});
    process.waitForFinished(-1);  // a hang is left to ctest
    *output = QString::fromUtf8(process.readAll());
    kxtest::ExpectNoSanitizerFinding("kxhost", process.exitCode(), *output);
    return process.exitCode();
  }

  // Opens the sample and presses "保存"; the save-as dialog is closed once
  // the catalogue's answer (here a failure) has come. The message-box log.
  QString SaveUntilTheCatalogueFails() {
    QFile::remove(dir.path() + "/msgbox.log");
    const QString script = QString::fromUtf8(
                               "open %1\n"
                               "answer ok\n"
                               // The form is disabled until the answer (here its failure) arrives.
                               "dialog KxSaveAsDialog set txb_ProductRemark=x\n"
                               "dialog KxSaveAsDialog close\n"
                               "click pb_save\n"
                               "quit\n")
                               .arg(Sample());
    QString output;
    EXPECT_EQ(0, Run(script, &output)) << output.toStdString();
    QFile file(dir.path() + "/msgbox.log");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << output.toStdString();
    return QString::fromUtf8(file.readAll());
  }

  QTemporaryDir dir;
  kxtest::KxFakePrintService fake;
  QString stallSeconds;  // the session's transfer stall bound; empty: the default
};

}  // namespace

TEST_F(SaveAsEndToEnd, CompanyUserSavesUnderTheOrdersName) {
  const QDate today = QDate::currentDate();
  const QString name = QString::fromUtf8(
                           "某公司-新品说明_双面5000张100件2模-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-100件-2M-"
                           "(圆角[角度-4个];覆膜[类型-哑膜])") +
                       QString::asprintf("-%02d.%02d.cdr", today.month(), today.day());
  const QString chosen = dir.path() + "/orders/" + name;
  const QString second = dir.path() + "/orders/second.cdr";
  const QString script =
      QString::fromUtf8(
          "open %1\n"
          "dialog KxSaveAsDialog set lv_NormalQuantityList=2 ddl_FaceType=1 txb_ProductRemark=新品说明\n"
          "dialog KxSaveAsDialog set cb_CraftText[圆角:]=1\n"
          "dialog KxSaveAsDialog click btn_Save\n"
          "answer file %2\n"
          "click pb_save\n"
          // Saved and closed ("保存后关闭该文档"): open it again under its new name.
          "open %2\n"
          "dialog KxSaveAsDialog show txb_ProductRemark\n"
          "dialog KxSaveAsDialog show cb_CraftText[覆膜:]\n"
          "dialog KxSaveAsDialog click btn_Save\n"
          "answer file %3\n"
          "click pb_save\n"
          "quit\n")
          .arg(Sample(), chosen, second);
  QString output;
  ASSERT_EQ(0, Run(script, &output)) << output.toStdString();
  if (QDate::currentDate() != today) GTEST_SKIP() << "the day changed during the run";

  const QStringList dialogs = FileDialogs();
  ASSERT_EQ(dialogs.size(), 2) << output.toStdString();
  EXPECT_EQ(QString("FileDialog\t保存\t%1\t%2").arg(dir.path() + "/desktop/" + name, chosen), dialogs[0]);
  EXPECT_EQ(QString("FileDialog\t保存\t%1\t%2").arg(chosen, second), dialogs[1]);
  EXPECT_TRUE(output.contains("txb_ProductRemark 新品说明\n")) << output.toStdString();
  EXPECT_TRUE(output.contains("cb_CraftText[覆膜:] checked\n")) << output.toStdString();
  for (const char* method :
       {"lorvantix.getcategorybywebsite", "lorvantix.getproductbycategory", "lorvantix.getproductbyproid"})
    EXPECT_EQ(1u, fake.RequestsFor(method).size()) << method;
  EXPECT_TRUE(QFile::exists(chosen)) << "the document was saved under the chosen name";
  EXPECT_TRUE(QFile::exists(second));
}

// The catalogue's transfer breaks off: the user is told why, not with an
// empty box.
TEST_F(SaveAsEndToEnd, ABrokenCatalogueTransferSaysWhy) {
  RememberCompany("site-broken", 6);
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-broken", kxtest::KxFakeAnswer::Dropped());
  const QString log = SaveUntilTheCatalogueFails();
  EXPECT_TRUE(log.contains(QString::fromUtf8("MessageBox\t获取产品类型出错\t网络传输出错: "))) << log.toStdString();
  EXPECT_FALSE(log.contains(QString::fromUtf8("MessageBox\t获取产品类型出错\t\t"))) << log.toStdString();
}

// Answers that claim success but whose list is of another kind, from which
// nothing can be read: each level tells the user what was wrong instead of
// showing empty lists. A refusal's huge message is cut to a readable length.
TEST_F(SaveAsEndToEnd, MalformedCatalogueAnswersSayWhatWasWrong) {
  Json::Value categoryObject;
  categoryObject["categoryinfo"]["SaleTypeId_Guid"] = "cat-m";
  Json::Value productText;
  productText["productinfo"] = "pro-m";
  Json::Value detailsArray;
  detailsArray["productinfo"] = Json::Value(Json::arrayValue);
  const std::string huge(1 << 20, 'x');
  const struct {
    const char* method;
    kxtest::KxFakeAnswer answer;
    std::string box;  // title, then text
  } rows[] = {
      {"lorvantix.getcategorybywebsite", kxtest::KxFakeAnswer::Envelope(1, nullptr, categoryObject),
       "获取产品类型出错\t服务器应答出错: Content.categoryinfo 应为数组\t"},
      {"lorvantix.getproductbycategory", kxtest::KxFakeAnswer::Envelope(1, nullptr, productText),
       "获取产品出错\t服务器应答出错: Content.productinfo 应为数组\t"},
      {"lorvantix.getproductbyproid", kxtest::KxFakeAnswer::Envelope(1, nullptr, detailsArray),
       "获取产品属性出错\t服务器应答出错: Content.productinfo 应为对象\t"},
      {"lorvantix.getcategorybywebsite", kxtest::KxFakeAnswer::Envelope(0, huge.c_str()),
       "获取产品类型出错\t" + std::string(2000, 'x') + "…\t"},
  };
  int month = 6;
  for (const auto& row : rows) {
    // A site of its own, sound up to the level under test.
    const std::string site = "site-m" + std::to_string(++month);
    RememberCompany(site.c_str(), month);
    const std::string category = "cat-" + site;
    const std::string product = "pro-" + site;
    const std::string method = row.method;
    if (method == "lorvantix.getcategorybywebsite") {
      fake.ScriptFor(method, site, row.answer);
    } else {
      fake.ScriptFor("lorvantix.getcategorybywebsite", site,
                     kxtest::KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{category, "名片", "1"}})));
      if (method == "lorvantix.getproductbycategory") {
        fake.ScriptFor(method, category, row.answer);
      } else {
        fake.ScriptFor(
            "lorvantix.getproductbycategory", category,
            kxtest::KxFakeAnswer::Envelope(1, nullptr, kxtest::ProductContent({{product, "普通名片", "张", "1"}})));
        fake.ScriptFor(method, product, row.answer);
      }
    }
    const QString log = SaveUntilTheCatalogueFails();
    EXPECT_TRUE(log.contains(QString::fromUtf8("MessageBox\t") + QString::fromStdString(row.box))) << row.box << "\n"
                                                                                                   << log.toStdString();
  }
}

// A catalogue service that accepts and then sends nothing: the load ends
// within the bound (here 1 s) and says why; closing the dialog and pressing
// "保存" again asks again, and so does "刷新产品", which then lists the
// categories.
TEST_F(SaveAsEndToEnd, AStalledCatalogueEndsAndIsAskedAgain) {
  RememberCompany("site-stalled", 7);
  kxtest::KxFakeAnswer silent = kxtest::KxFakeAnswer::Envelope(1);
  silent.delayMs = 30000;
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-stalled", silent);
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-stalled", silent);
  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-stalled",
                 kxtest::KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-card", "名片", "1"}})));
  stallSeconds = "1";
  const QString script = QString::fromUtf8(
                             "open %1\n"
                             "answer ok\n"
                             "answer ok\n"
                             // Enabled again once the load has failed.
                             "dialog KxSaveAsDialog set txb_ProductRemark=x\n"
                             "dialog KxSaveAsDialog close\n"
                             "click pb_save\n"
                             "dialog KxSaveAsDialog set txb_ProductRemark=x\n"
                             "dialog KxSaveAsDialog click btn_Refresh\n"
                             "dialog KxSaveAsDialog set lv_CategoryList=0\n"
                             "dialog KxSaveAsDialog show lv_CategoryList\n"
                             "dialog KxSaveAsDialog close\n"
                             "click pb_save\n"
                             "quit\n")
                             .arg(Sample());
  QString output;
  ASSERT_EQ(0, Run(script, &output)) << output.toStdString();
  QFile file(dir.path() + "/msgbox.log");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output.toStdString();
  const QString log = QString::fromUtf8(file.readAll());
  EXPECT_EQ(2, log.count(QString::fromUtf8("MessageBox\t获取产品类型出错\t网络传输出错: Operation too slow")))
      << log.toStdString();
  EXPECT_TRUE(output.contains(QString::fromUtf8("lv_CategoryList\t0\t名片\n"))) << output.toStdString();
  EXPECT_EQ(3u, fake.RequestsFor("lorvantix.getcategorybywebsite").size());
}

// A path the save command could not take (260 bytes or more) is told while
// the dialog stays open with its choices; a shorter one then saves.
TEST_F(SaveAsEndToEnd, APathTooLongToSaveIsToldAndTheDialogStaysOpen) {
  QString tooLong = dir.path() + "/orders/";
  while (tooLong.toUtf8().size() < 260) tooLong += QString::fromUtf8("长");
  tooLong += ".cdr";
  const QString shorter = dir.path() + "/orders/short.cdr";
  const QString script = QString::fromUtf8(
                             "open %1\n"
                             "dialog KxSaveAsDialog set lv_NormalQuantityList=2 txb_ProductRemark=新品说明\n"
                             "dialog KxSaveAsDialog click btn_Save\n"
                             "answer file %2\n"
                             "answer ok\n"
                             "dialog KxSaveAsDialog show txb_ProductRemark\n"
                             "dialog KxSaveAsDialog click btn_Save\n"
                             "answer file %3\n"
                             "click pb_save\n"
                             "quit\n")
                             .arg(Sample(), tooLong, shorter);
  QString output;
  ASSERT_EQ(0, Run(script, &output)) << output.toStdString();
  QFile file(dir.path() + "/msgbox.log");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(log.contains(QString::fromUtf8("MessageBox\t提示\t文件名过长: “%1”有%2字节, 超过259字节的上限. "
                                             "请缩短产品说明或选择较短的保存目录.\t")
                               .arg(tooLong, QString::number(tooLong.toUtf8().size()))))
      << log.toStdString();
  EXPECT_TRUE(output.contains(QString::fromUtf8("txb_ProductRemark 新品说明\n"))) << output.toStdString();
  EXPECT_FALSE(QFile::exists(tooLong));
  EXPECT_TRUE(QFile::exists(shorter)) << "the shorter name was saved\n" << output.toStdString();
}
