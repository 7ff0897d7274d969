// The main job end to end: the demo opens the sample sheet in the host
// program with the core and the docker, presses auto bleed and the bleed
// lines, and writes the bled document, its PDF and a PNG of the page.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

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

// The top-level shapes of the first page's normal layers in a dump.
std::vector<Piece> PiecesOf(const QString& dumpPath) {
  QFile file(dumpPath);
  std::vector<Piece> pieces;
  if (!file.open(QIODevice::ReadOnly)) return pieces;
  const QJsonObject page = QJsonDocument::fromJson(file.readAll()).object()["pages"].toArray()[0].toObject();
  for (const QJsonValue& layer : page["layers"].toArray()) {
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

  QString demo;
  QTemporaryDir out;
};

TEST_F(AutoBleedDemo, EveryCardGrowsByTheBleedAndASecondRunLeavesTheCardsAlone) {
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start("bash", {demo, BinDir(), out.path()});
  ASSERT_TRUE(run.waitForFinished(240000));
  const QString output = QString::fromUtf8(run.readAll());
  ASSERT_EQ(run.exitCode(), 0) << output.toStdString();
  for (const char* name : {"business-cards-bled.cdr", "business-cards-bled.pdf", "business-cards-bled-1.png"})
    EXPECT_TRUE(QFileInfo::exists(Out(name))) << name;
  EXPECT_FALSE(output.contains("kxhost:")) << output.toStdString();
  // The only box was the offer to group loose shapes; the update check stayed silent.
  QFile boxes(Out("msgbox.log"));
  ASSERT_TRUE(boxes.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(boxes.readAll()).count('\n'), 1);

  // The four upright cards measure 92 x 56, centred where they were.
  const std::map<int, std::pair<double, double>> centres{{0, {50, 166}}, {1, {150, 166}}, {2, {50, 99}}, {3, {50, 35}}};
  std::vector<Piece> bled = PiecesOf(Out("business-cards-bled.json"));
  std::vector<Piece> cards;
  for (const Piece& piece : bled)
    if (IsBledCard(piece)) cards.push_back(piece);
  ASSERT_EQ(cards.size(), 4u);
  for (const auto& [index, centre] : centres) {
    bool found = false;
    for (const Piece& card : cards)
      found = found || (std::abs((card.left + card.right) / 2 - centre.first) < 0.05 &&
                        std::abs((card.bottom + card.top) / 2 - centre.second) < 0.05);
    EXPECT_TRUE(found) << "card " << index;
  }

  // The page shows the bleed: beside the coloured cards' old edges the
  // colour now continues where the sheet was white.
  const QImage before(Out("business-cards-1.png"));
  const QImage after(Out("business-cards-bled-1.png"));
  ASSERT_FALSE(after.isNull());
  const std::pair<double, double> ring[] = {{4.5, 166}, {95.5, 166}, {50, 193.5}, {50, 138.5},
                                            {104.5, 166}, {195.5, 166}, {150, 193.5}, {150, 138.5}};
  for (const auto& [x, y] : ring) {
    EXPECT_EQ(PixelAt(before, x, y), qRgb(255, 255, 255)) << x << ", " << y;
    EXPECT_NE(PixelAt(after, x, y), qRgb(255, 255, 255)) << x << ", " << y;
  }

  // Auto bleed once more on the bled document: the cards already carry the
  // bleed and are left as they are.
  QProcess again;
  again.setProcessEnvironment(DemoEnvironment());
  again.setProcessChannelMode(QProcess::MergedChannels);
  again.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                     BinDir() + "/libKxCorelDRAWATL.so", "--script", "-"});
  again.write(QString("open \"%1\"\n"
                      "set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=3\n"
                      "click pb_autoBleed\n"
                      "dump \"%2\"\n"
                      "quit\n")
                  .arg(Out("business-cards-bled.cdr"), Out("again.json"))
                  .toUtf8());
  again.closeWriteChannel();
  ASSERT_TRUE(again.waitForFinished(120000));
  ASSERT_EQ(again.exitCode(), 0) << again.readAll().toStdString();
  std::vector<Piece> rerun = PiecesOf(Out("again.json"));
  for (const Piece& card : cards) {
    bool kept = false;
    for (const Piece& piece : rerun)
      kept = kept || (piece.id == card.id && std::abs(piece.left - card.left) < 1e-4 &&
                      std::abs(piece.top - card.top) < 1e-4 && IsBledCard(piece));
    EXPECT_TRUE(kept) << "card " << card.id;
  }
}

}  // namespace
