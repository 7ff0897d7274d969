// The main job end to end: the demo opens the sample in the host program
// with the core and the docker, checks and repairs it in the preflight
// window, presses auto bleed and the bleed lines on
// its first page (the imposition sheet), and writes the bled document, its
// PDF and a PNG of the sheet. A second auto bleed finds nothing to do.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {

constexpr double kDpi = 150;
constexpr double kPageHeight = 200;

QString BinDir() {
  return QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

struct Piece {
  int id;
  double left, bottom, right, top;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

QJsonObject FirstPageOf(const QString& dumpPath) {
  QFile file(dumpPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object()["pages"].toArray()[0].toObject();
}

// The top-level shapes of the first page's normal layers in a dump.
std::vector<Piece> PiecesOf(const QString& dumpPath) {
  std::vector<Piece> pieces;
  for (const QJsonValue& layer : FirstPageOf(dumpPath)["layers"].toArray()) {
    if (layer.toObject()["kind"].toString() != "normal") continue;
    for (const QJsonValue& shape : layer.toObject()["shapes"].toArray()) {
      const QJsonArray box = shape.toObject()["bbox"].toArray();
      pieces.push_back({shape.toObject()["id"].toInt(), box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                        box[3].toDouble()});
    }
  }
  return pieces;
}

bool IsBledCard(const Piece& piece) {
  return std::abs(piece.width() - 92) < 0.1 && std::abs(piece.height() - 56) < 0.1;
}

QRgb PixelAt(const QImage& image, double xMm, double yMm) {
  return image.pixel(static_cast<int>(xMm * kDpi / 25.4), static_cast<int>((kPageHeight - yMm) * kDpi / 25.4));
}

class AutoBleedDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    const QByteArray source = qgetenv("KX_TEST_SOURCE_DIR");
    if (source.isEmpty()) GTEST_SKIP() << "KX_TEST_SOURCE_DIR is not set";
    demo = QString::fromLocal8Bit(source) + "/samples/demo.sh";
    for (const char* part : {"kxhost", "kxdemo-config", "libKxCorelDRAWCore_X6_x64.so", "libKxCorelDRAWATL.so"})
      if (!QFileInfo::exists(BinDir() + "/" + part)) GTEST_SKIP() << part << " is not built";
    ASSERT_TRUE(out.isValid());
  }

  QString Out(const QString& name) const { return out.path() + "/" + name; }

  // The environment the demo gives the host program.
  QProcessEnvironment DemoEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KX_COMMON_APPDATA", Out("config/common"));
    env.insert("KX_USER_APPDATA", Out("config/user"));
    env.insert("KX_DESKTOP", Out("config/desktop"));
    env.insert("KX_MSGBOX_LOG", Out("msgbox-again.log"));
    env.insert("KX_SHELL_LOG", Out("shell.log"));
    env.insert("XDG_RUNTIME_DIR", Out("runtime"));
    env.remove("KX_PRODUCT_API_URL");
    env.remove("KX_UPDATE_API_URL");
    return env;
  }

  // The core's logs of every day the test ran on.
  QString CoreLog() const {
    QString log;
    QDirIterator logs(Out("config/common"), {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    while (logs.hasNext()) {
      QFile file(logs.next());
      if (file.open(QIODevice::ReadOnly)) log += QString::fromUtf8(file.readAll());
    }
    return log;
  }

  QString demo;
  QTemporaryDir out;
};

TEST_F(AutoBleedDemo, EveryCardGrowsByTheBleedAndASecondRunHasNothingToDo) {
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start("bash", {demo, BinDir(), out.path()});
  ASSERT_TRUE(run.waitForFinished(240000));
  const QString output = QString::fromUtf8(run.readAll());
  ASSERT_EQ(run.exitCode(), 0) << output.toStdString();
  for (const char* name : {"business-cards-1.png", "business-cards-2.png", "business-cards-3.png",
                           "business-cards.pdf", "preflight-before.png", "preflight-after.png",
                           "business-cards-bled.cdr", "business-cards-bled.pdf", "business-cards-bled-1.png"})
    EXPECT_TRUE(QFileInfo::exists(Out(name))) << name;
  EXPECT_FALSE(output.contains("kxhost:")) << output.toStdString();
  // No box: the preflight check grouped the loose container card without
  // asking, its repair succeeded, and the update check stayed silent.
  EXPECT_FALSE(QFileInfo::exists(Out("msgbox.log")));
  // The window was grabbed with its problems and again after "自动处理".
  EXPECT_FALSE(QImage(Out("preflight-before.png")).isNull());
  EXPECT_FALSE(QImage(Out("preflight-after.png")).isNull());
  EXPECT_NE(QImage(Out("preflight-before.png")), QImage(Out("preflight-after.png")));

  // The sheet holds the five cards and nothing else, each now 92 x 56 and
  // centred where it was.
  const std::pair<double, double> centres[] = {{50, 166}, {150, 166}, {50, 99}, {150, 99}, {50, 35}};
  const std::vector<Piece> cards = PiecesOf(Out("business-cards-bled.json"));
  ASSERT_EQ(cards.size(), std::size(centres));
  for (const Piece& card : cards) EXPECT_TRUE(IsBledCard(card)) << "shape " << card.id;
  for (const auto& [x, y] : centres) {
    bool found = false;
    for (const Piece& card : cards)
      found = found || (std::abs((card.left + card.right) / 2 - x) < 0.05 &&
                        std::abs((card.bottom + card.top) / 2 - y) < 0.05);
    EXPECT_TRUE(found) << "card at " << x << ", " << y;
  }

  // The sheet shows the bleed: just outside every card's old edges the card's
  // colour now continues where the sheet was white.
  const QImage before(Out("business-cards-1.png"));
  const QImage after(Out("business-cards-bled-1.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  for (const auto& [x, y] : centres) {
    const std::pair<double, double> ring[] = {{x - 45.5, y}, {x + 45.5, y}, {x, y + 27.5}, {x, y - 27.5}};
    for (const auto& [rx, ry] : ring) {
      EXPECT_EQ(PixelAt(before, rx, ry), qRgb(255, 255, 255)) << rx << ", " << ry;
      EXPECT_NE(PixelAt(after, rx, ry), qRgb(255, 255, 255)) << rx << ", " << ry;
    }
  }

  // The two-sided sample, paged by auto then smart paging: one page per
  // piece, in the document and in its PDF.
  QFile paged(Out("two-sided-cards-paged.json"));
  ASSERT_TRUE(paged.open(QIODevice::ReadOnly));
  QStringList pageNames;
  for (const QJsonValue& page : QJsonDocument::fromJson(paged.readAll()).object()["pages"].toArray())
    pageNames << page["name"].toString();
  EXPECT_EQ(pageNames, QStringList({"正面-1", "背面-1", "UV正面-1", "正面-2", "背面-2", "UV正面-2"}));
  QProcess pdfinfo;
  pdfinfo.start("pdfinfo", {Out("two-sided-cards-paged.pdf")});
  ASSERT_TRUE(pdfinfo.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+6\\n")));
  EXPECT_FALSE(QImage(Out("two-sided-cards-paged-6.png")).isNull());

  // Auto bleed once more on the bled document: the run goes through, and the
  // sheet comes out exactly as it went in.
  QProcess again;
  again.setProcessEnvironment(DemoEnvironment());
  again.setProcessChannelMode(QProcess::MergedChannels);
  again.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                     BinDir() + "/libKxCorelDRAWATL.so", "--devmode", "--script", "-"});
  again.write(QString("open \"%1\"\n"
                      "dump \"%2\"\n"
                      "set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=3\n"
                      "click pb_autoBleed\n"
                      "dump \"%3\"\n"
                      "quit\n")
                  .arg(Out("business-cards-bled.cdr"), Out("again-before.json"), Out("again-after.json"))
                  .toUtf8());
  again.closeWriteChannel();
  ASSERT_TRUE(again.waitForFinished(120000));
  ASSERT_EQ(again.exitCode(), 0) << again.readAll().toStdString();
  const QString log = CoreLog();
  EXPECT_EQ(log.count("开始命令组: 自动出血\n"), 1) << log.toStdString();
  EXPECT_EQ(log.count("\"自动出血\"执行完成"), 1) << log.toStdString();
  EXPECT_EQ(log.count("执行结果不成功, 则回滚操作"), 0);
  EXPECT_FALSE(QFileInfo::exists(Out("msgbox-again.log")));
  const QJsonObject sheetBefore = FirstPageOf(Out("again-before.json"));
  ASSERT_FALSE(sheetBefore.isEmpty());
  EXPECT_EQ(FirstPageOf(Out("again-after.json")), sheetBefore);
}

}  // namespace
