// The settings dialog end to end: the host program with the core and the
// docker, the docker's "设置" button, dialog steps, then the two files, the
// quick-size buttons, a quick-size command and the docker's product models.

#include "KxLocalConfig.h"
#include "KxProductModelRecord.h"
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"
#include "KxUser.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QString BinDir() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2); }
QString SourceDir() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")); }

struct Session {
  int exitCode = -1;
  QString output;
};

class SettingsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* file : {"/kxhost", "/libKxCorelDRAWCore_X6_x64.so", "/libKxCorelDRAWATL.so"})
      if (!QFile::exists(BinDir() + file)) GTEST_SKIP() << file << " is not built";
    if (QProcess::execute("protoc", {"--version"}) != 0) GTEST_SKIP() << "no protoc";
  }

  // A remembered user and one product model, written through the store.
  void PrepareConfig() {
    qputenv("KX_COMMON_APPDATA", (dir.path() + "/common").toUtf8());
    {
      KxLocalConfig config(nullptr);
      KxUI::Models::KxUser user(nullptr);
      user.SetUserID(QStringLiteral("1"));
      user.SetUserName(QStringLiteral("tester"));
      user.SetCompanyName(QStringLiteral("星河印务"));
      user.SetLoginTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
      config.SaveUser(&user);
      KxProductModelRecord card{"名片", 2, 5, 90, 54};
      config.SaveProductModels({&card});
    }
    qunsetenv("KX_COMMON_APPDATA");
  }
  QString Config(const char* name) const { return dir.path() + "/common/RaDiza/KxCorelDRAW/configs/" + name; }
  QByteArray Bytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The file decoded with protoc and the project's schema.
  QString Decode(const QString& path, const char* type, const char* proto) const {
    QProcess protoc;
    protoc.setStandardInputFile(path);
    protoc.start("protoc", {QString("--decode=KxUI.ProtoBuf.") + type, "--proto_path=" + SourceDir() + "/ProtoBuf",
                            SourceDir() + "/ProtoBuf/ZaRovavoz/" + proto});
    EXPECT_TRUE(protoc.waitForFinished(30000));
    return QString::fromUtf8(protoc.readAllStandardOutput());
  }

  Session Run(const QString& script) {
    QProcess process;
    process.setProcessEnvironment(kxtest::KxSessionEnvironment(dir.path()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                         BinDir() + "/libKxCorelDRAWATL.so", "--script", "-"});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(200000));
    const Session session{process.exitCode(), QString::fromUtf8(process.readAll())};
    kxtest::ExpectNoSanitizerFinding("kxhost", session.exitCode, session.output);
    return session;
  }

  // The union box of the shapes of the dump's first page, as width and height.
  static QSizeF ShapesSize(const QString& dumpPath) {
    QFile file(dumpPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject page = QJsonDocument::fromJson(file.readAll()).object()["pages"].toArray()[0].toObject();
    QRectF box;
    for (const QJsonValue& layer : page["layers"].toArray()) {
      for (const QJsonValue& shape : layer.toObject()["shapes"].toArray()) {
        const QJsonArray b = shape.toObject()["bbox"].toArray();
        box |= QRectF(QPointF(b[0].toDouble(), b[1].toDouble()), QPointF(b[2].toDouble(), b[3].toDouble()));
      }
    }
    return box.size();
  }

  QTemporaryDir dir;
};

TEST_F(SettingsEndToEnd, SaveReachesTheFilesTheBarTheCommandAndTheDocker) {
  PrepareConfig();
  const QString document = dir.path() + "/cards.cdr";
  QFile(SourceDir() + "/samples/business-cards.cdr").copy(document);
  const QString dump = dir.path() + "/after.json";
  const Session saved = Run(QString(R"(open "%1"
select all
dialog KxOptionsDialog show l_UserName
dialog KxOptionsDialog set tabWidget=1 doubleBox_W3=100 doubleBox_H3=60
dialog KxOptionsDialog set tabWidget=2 tableView[1,0]=画册 tableView[1,1]=3 tableView[1,2]=2 tableView[1,3]=120 tableView[1,4]=80
dialog KxOptionsDialog click btn_Save
click pb_setting
bar 修改尺寸
select all
command Size3
dump "%2"
set cb_ProName=1
show cb_ProName
quit
)")
                                .arg(document, dump));
  ASSERT_EQ(saved.exitCode, 0) << saved.output.toStdString();
  EXPECT_TRUE(saved.output.contains("l_UserName 星河印务")) << saved.output.toStdString();
  EXPECT_TRUE(saved.output.contains("3\tSize3\t100x60\t100x60\n")) << saved.output.toStdString();
  EXPECT_TRUE(saved.output.contains("4\tSize4\t287x212\t287x212\n"));
  EXPECT_TRUE(saved.output.contains("cb_ProName 画册")) << saved.output.toStdString();
  const QSizeF size = ShapesSize(dump);
  EXPECT_NEAR(size.width(), 100, 1e-6);
  EXPECT_NEAR(size.height(), 60, 1e-6);

  const QString options = Decode(Config("coreldraw.db"), "KxCorelDRAWDB", "KxCorelDRAWDB.proto");
  EXPECT_EQ(options.count("SizeList {"), 6) << options.toStdString();
  EXPECT_TRUE(options.contains("SizeList {\n  Width: 100\n  Height: 60\n}")) << options.toStdString();
  EXPECT_TRUE(options.contains("PDFVersion: kxpPDFVerion14"));
  const QString models = Decode(Config("ProModelInfo.db"), "KxProductModelSize", "KxProductModelSize.proto");
  EXPECT_EQ(models.count("ProductModelSizeList {"), 2) << models.toStdString();
  EXPECT_TRUE(models.contains("ModelNumH: 3\n  ModelNumV: 2\n  ModelWidth: 120\n  ModelHeight: 80"))
      << models.toStdString();

  // "取消" writes nothing; a showing without steps closes at once.
  const QByteArray optionsBefore = Bytes(Config("coreldraw.db"));
  const QByteArray modelsBefore = Bytes(Config("ProModelInfo.db"));
  const Session cancelled = Run(R"(dialog KxOptionsDialog set doubleBox_W1=1 tabWidget=2 tableView[0,0]=改
dialog KxOptionsDialog click btn_Cancel
click pb_setting
click pb_setting
quit
)");
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.output.toStdString();
  EXPECT_TRUE(
      cancelled.output.contains("KxOptionsDialog \"设置\" showed with no step for it; closed as by its close button"))
      << cancelled.output.toStdString();
  EXPECT_EQ(Bytes(Config("coreldraw.db")), optionsBefore);
  EXPECT_EQ(Bytes(Config("ProModelInfo.db")), modelsBefore);
}

}  // namespace

namespace {

TEST_F(SettingsEndToEnd, DamagedFilesAreSetAsideAndTheUserIsToldOnce) {
  PrepareConfig();
  const QByteArray damaged("\x0F\x0F\x0F", 3);
  for (const char* name : {"coreldraw.db", "ProModelInfo.db"}) {
    QFile file(Config(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
  }
  const QString script = R"(dialog KxOptionsDialog set tabWidget=1 doubleBox_W3=100 doubleBox_H3=60
dialog KxOptionsDialog click btn_Save
click pb_setting
quit
)";
  const Session saved = Run(script);
  ASSERT_EQ(saved.exitCode, 0) << saved.output.toStdString();
  const QString boxes = QString::fromUtf8(Bytes(dir.path() + "/msgbox.log"));
  EXPECT_EQ(boxes.count("已经损坏"), 2) << boxes.toStdString();
  EXPECT_EQ(boxes.count("MessageBox\t警告\t"), 1) << "one message for both files\n" << boxes.toStdString();
  EXPECT_TRUE(
      boxes.contains("配置文件“coreldraw.db”已经损坏, 已另存为“coreldraw.db.damaged”, 设置已保存到新的配置文件."))
      << boxes.toStdString();
  EXPECT_TRUE(boxes.contains("配置文件“ProModelInfo.db”已经损坏, 已另存为“ProModelInfo.db.damaged”"))
      << boxes.toStdString();
  EXPECT_EQ(Bytes(Config("coreldraw.db.damaged")), damaged);
  EXPECT_EQ(Bytes(Config("ProModelInfo.db.damaged")), damaged);
  const QString options = Decode(Config("coreldraw.db"), "KxCorelDRAWDB", "KxCorelDRAWDB.proto");
  EXPECT_TRUE(options.contains("SizeList {\n  Width: 100\n  Height: 60\n}")) << options.toStdString();
  const QString models = Decode(Config("ProModelInfo.db"), "KxProductModelSize", "KxProductModelSize.proto");
  EXPECT_EQ(models.count("ProductModelSizeList {"), 0) << "the damaged list held nothing readable\n"
                                                       << models.toStdString();
  // The log keeps its line for the damaged file.
  QString logs;
  QDirIterator it(dir.path() + "/common/RaDiza/KxCorelDRAW/log", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) logs += QString::fromUtf8(Bytes(it.next()));
  EXPECT_TRUE(logs.contains("读取CDR本地配置文件失败, 配置文件已经损坏.")) << logs.toStdString();

  // The files are sound now: the next save says nothing.
  QFile(dir.path() + "/msgbox.log").remove();
  const Session again = Run(script);
  ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
  EXPECT_FALSE(QString::fromUtf8(Bytes(dir.path() + "/msgbox.log")).contains("损坏"));
}

}  // namespace
