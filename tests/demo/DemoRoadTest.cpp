// The main job end to end, as `./run demo` walks it: the demo script has
// written its road into KX_DEMO_OUT once (the test fixture), and each check
// reads one step of it: the install, the sample checked and repaired in the
// preflight window and bled, the other bleed modes, the automatic check,
// paging and reverse paging, the settings, the layout and piece buttons, the
// order's job sheet, "保存" through the check and through the save-as dialog
// after a login, the uninstall, and the page that shows it all.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {

constexpr double kDpi = 150;
constexpr double kPageHeight = 200;

QString BinDir() {
  return QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

QString Out(const QString& name) { return QStringLiteral(KX_DEMO_OUT) + "/" + name; }

QString Slurp(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs a tool; its standard output ("" when it cannot run).
QString Tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(-1)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// One field of pdfinfo's report ("Pages", "Page size": the first page's).
QString PdfInfo(const QString& pdf, const QString& field) {
  const QRegularExpression line("^" + QRegularExpression::escape(field) + ":\\s*(.*)$",
                                QRegularExpression::MultilineOption);
  return line.match(Tool("pdfinfo", {pdf})).captured(1).trimmed();
}

QJsonObject Json(const QString& path) { return QJsonDocument::fromJson(Slurp(path).toUtf8()).object(); }

QJsonObject FirstPageOf(const QString& dumpPath) { return Json(dumpPath)["pages"].toArray()[0].toObject(); }

QStringList PageNames(const QString& dumpPath) {
  QStringList names;
  for (const QJsonValue& page : Json(dumpPath)["pages"].toArray()) names << page["name"].toString();
  return names;
}

struct Piece {
  int id;
  QString name;
  double left, bottom, right, top;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

// The top-level shapes of the first page's normal layers in a dump.
std::vector<Piece> PiecesOf(const QString& dumpPath) {
  std::vector<Piece> pieces;
  for (const QJsonValue& layer : FirstPageOf(dumpPath)["layers"].toArray()) {
    if (layer.toObject()["kind"].toString() != "normal") continue;
    for (const QJsonValue& shape : layer.toObject()["shapes"].toArray()) {
      const QJsonArray box = shape.toObject()["bbox"].toArray();
      pieces.push_back({shape.toObject()["id"].toInt(), shape.toObject()["name"].toString(), box[0].toDouble(),
                        box[1].toDouble(), box[2].toDouble(), box[3].toDouble()});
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

// The five cards of the sample's sheet, by their centres.
const std::pair<double, double> kCardCentres[] = {{50, 166}, {150, 166}, {50, 99}, {150, 99}, {50, 35}};

// Just outside every card's old edges the sheet was white before and is not
// after: the card's bleed lies there.
void ExpectBleedAroundTheCards(const QString& bledPng) {
  const QImage before(Out("business-cards-1.png"));
  const QImage after(bledPng);
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull()) << bledPng.toStdString();
  for (const auto& [x, y] : kCardCentres) {
    const std::pair<double, double> ring[] = {{x - 45.5, y}, {x + 45.5, y}, {x, y + 27.5}, {x, y - 27.5}};
    for (const auto& [rx, ry] : ring) {
      EXPECT_EQ(PixelAt(before, rx, ry), qRgb(255, 255, 255)) << rx << ", " << ry;
      EXPECT_NE(PixelAt(after, rx, ry), qRgb(255, 255, 255)) << bledPng.toStdString() << " at " << rx << ", " << ry;
    }
  }
}

void ExpectPicture(const QString& path) {
  const QImage image(path);
  ASSERT_FALSE(image.isNull()) << path.toStdString();
  EXPECT_GT(image.width(), 50) << path.toStdString();
}

class DemoRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(Out("index.html")))
      GTEST_SKIP() << "the demo has not run into " KX_DEMO_OUT " (the ctest fixture KxDemoRun writes it)";
  }
};

TEST_F(DemoRoad, InstallPutsThePluginOnTheFakeMachine) {
  const QString before = Slurp(Out("install/machine-before.txt"));
  const QString installed = Slurp(Out("install/machine-installed.txt"));
  ASSERT_FALSE(before.isEmpty());
  EXPECT_TRUE(before.contains("我的工作区/DRAWUIConfig.xml")) << before.toStdString();
  for (const char* file :
       {"Draw/Workspace/Brisken-Tulvane.CW_", "Draw/Plugins64/KxCorelDRAW.cpg", "Addons/KxCorelDRAW2/AtlCtl.htm"})
    EXPECT_TRUE(installed.contains(file)) << file << "\n" << installed.toStdString();
  EXPECT_FALSE(before.contains("Brisken-Tulvane"));
}

TEST_F(DemoRoad, EveryCardGrowsByTheBleedAndThePagesComeApart) {
  for (const char* name : {"business-cards-1.png", "business-cards-2.png", "business-cards-3.png", "business-cards.pdf",
                           "preflight-before.png", "preflight-after.png", "business-cards-bled.cdr",
                           "business-cards-bled.pdf", "business-cards-bled-1.png"})
    EXPECT_TRUE(QFileInfo::exists(Out(name))) << name;
  // No box in the first session: the preflight check grouped the loose
  // container card without asking, its repair succeeded, and the update
  // check stayed silent.
  EXPECT_FALSE(QFileInfo::exists(Out("msgbox.log"))) << Slurp(Out("msgbox.log")).toStdString();
  // The window was grabbed with its problems and again after "自动处理".
  EXPECT_FALSE(QImage(Out("preflight-before.png")).isNull());
  EXPECT_FALSE(QImage(Out("preflight-after.png")).isNull());
  EXPECT_NE(QImage(Out("preflight-before.png")), QImage(Out("preflight-after.png")));

  // The sheet holds the five cards and nothing else, each now 92 x 56 and
  // centred where it was.
  const std::vector<Piece> cards = PiecesOf(Out("business-cards-bled.json"));
  ASSERT_EQ(cards.size(), std::size(kCardCentres));
  for (const Piece& card : cards) EXPECT_TRUE(IsBledCard(card)) << "shape " << card.id;
  for (const auto& [x, y] : kCardCentres) {
    bool found = false;
    for (const Piece& card : cards)
      found = found ||
              (std::abs((card.left + card.right) / 2 - x) < 0.05 && std::abs((card.bottom + card.top) / 2 - y) < 0.05);
    EXPECT_TRUE(found) << "card at " << x << ", " << y;
  }
  ExpectBleedAroundTheCards(Out("business-cards-bled-1.png"));
  EXPECT_EQ(PdfInfo(Out("business-cards-bled.pdf"), "Pages"), "3");

  // The two-sided sample, paged by auto then smart paging: one page per
  // piece, in the document and in its PDF.
  EXPECT_EQ(PageNames(Out("two-sided-cards-paged.json")),
            QStringList({"正面-1", "背面-1", "UV正面-1", "正面-2", "背面-2", "UV正面-2"}));
  EXPECT_EQ(PdfInfo(Out("two-sided-cards-paged.pdf"), "Pages"), "6");
  EXPECT_EQ(PdfInfo(Out("two-sided-cards-paged.pdf"), "Page size"), "255 x 153 pts");  // 90 x 54 mm
  EXPECT_FALSE(QImage(Out("two-sided-cards-paged-6.png")).isNull());
}

TEST_F(DemoRoad, ASecondAutoBleedHasNothingToDo) {
  // Its own configuration, so that the core's log holds only this run.
  QTemporaryDir again;
  ASSERT_TRUE(again.isValid());
  const QString config = again.path() + "/common";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KX_COMMON_APPDATA", config);
  env.insert("KX_USER_APPDATA", again.path() + "/user");
  env.insert("KX_DESKTOP", again.path() + "/desktop");
  env.insert("KX_MSGBOX_LOG", again.path() + "/msgbox.log");
  env.insert("KX_SHELL_LOG", again.path() + "/shell.log");
  env.insert("XDG_RUNTIME_DIR", again.path() + "/runtime");
  env.remove("KX_PRODUCT_API_URL");
  env.remove("KX_UPDATE_API_URL");
  QDir().mkpath(again.path() + "/runtime");
  QProcess remember;
  remember.setProcessEnvironment(env);
  remember.start(BinDir() + "/kxdemo-config", {"演示用户", "星河印务有限公司"});
  ASSERT_TRUE(remember.waitForFinished(-1));

  QProcess run;
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                   BinDir() + "/libKxCorelDRAWATL.so", "--devmode", "--script", "-"});
  run.write(QString("open \"%1\"\n"
                    "dump \"%2\"\n"
                    "set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=3\n"
                    "click pb_autoBleed\n"
                    "dump \"%3\"\n"
                    "quit\n")
                .arg(Out("business-cards-bled.cdr"), again.path() + "/before.json", again.path() + "/after.json")
                .toUtf8());
  run.closeWriteChannel();
  ASSERT_TRUE(run.waitForFinished(-1));  // a hang is left to ctest
  ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
  QString log;
  QDirIterator logs(config, {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
  while (logs.hasNext()) log += Slurp(logs.next());
  EXPECT_EQ(log.count("开始命令组: 自动出血\n"), 1) << log.toStdString();
  EXPECT_EQ(log.count("\"自动出血\"执行完成"), 1) << log.toStdString();
  EXPECT_EQ(log.count("执行结果不成功, 则回滚操作"), 0);
  EXPECT_FALSE(QFileInfo::exists(again.path() + "/msgbox.log"));
  const QJsonObject sheetBefore = FirstPageOf(again.path() + "/before.json");
  ASSERT_FALSE(sheetBefore.isEmpty());
  EXPECT_EQ(FirstPageOf(again.path() + "/after.json"), sheetBefore);
}

TEST_F(DemoRoad, MirrorAndImageStripBleedsSurroundTheCards) {
  for (const char* mode : {"mirror", "strips"}) {
    SCOPED_TRACE(mode);
    const QString pdf = Out(QString("bleeds/business-cards-%1.pdf").arg(mode));
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "3");
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "567 x 567 pts");  // the sample's 200 x 200 mm
    ExpectBleedAroundTheCards(Out(QString("bleeds/business-cards-%1-1.png").arg(mode)));
  }
  EXPECT_FALSE(QFileInfo::exists(Out("bleeds/msgbox.log"))) << Slurp(Out("bleeds/msgbox.log")).toStdString();
}

TEST_F(DemoRoad, AutomaticCheckRepairsAFreshCopy) {
  const QImage before(Out("auto-check/before-1.png"));
  const QImage after(Out("auto-check/after-1.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  EXPECT_NE(before, after) << "the repair changed nothing that shows";
  EXPECT_EQ(PdfInfo(Out("auto-check/business-cards.pdf"), "Pages"), "3");
  // The automatic run repairs the live text too: none is left on the sheet.
  const QString sheet = QJsonDocument(FirstPageOf(Out("auto-check/business-cards.json"))).toJson();
  ASSERT_FALSE(sheet.isEmpty());
  EXPECT_FALSE(sheet.contains("\"text\"")) << sheet.left(2000).toStdString();
  EXPECT_TRUE(QJsonDocument(FirstPageOf(Out("business-cards.json"))).toJson().contains("\"text\""));
}

TEST_F(DemoRoad, ReversePagingPutsThePiecesBackOnOneSheet) {
  // Fronts, backs and varnish in three columns, the two pieces in two rows.
  ExpectPicture(Out("reverse-paging/after-1.png"));
  EXPECT_EQ(PageNames(Out("reverse-paging/two-sided-cards-unpaged.json")).size(), 1);
  EXPECT_EQ(PdfInfo(Out("reverse-paging/two-sided-cards-unpaged.pdf"), "Pages"), "1");
  EXPECT_EQ(PdfInfo(Out("reverse-paging/two-sided-cards-unpaged.pdf"), "Page size"), "777 x 312 pts");  // 274 x 110 mm
}

TEST_F(DemoRoad, SettingsReachTheQuickSizeBarAndTheDocker) {
  ExpectPicture(Out("settings/quick-sizes.png"));
  ExpectPicture(Out("settings/product-models.png"));
  const QString bar = Slurp(Out("settings/quick-size-bar.txt"));
  EXPECT_TRUE(bar.contains("3\tSize3\t90x54\t90x54\n")) << bar.toStdString();
  EXPECT_TRUE(Slurp(Out("settings/output.txt")).contains("cb_ProName 名片\n"))
      << Slurp(Out("settings/output.txt")).toStdString();
  // The quick-size button 3 made the chosen card 90 x 54; the others stay 80 x 50.
  int resized = 0;
  for (const Piece& piece : PiecesOf(Out("settings/layout-cards-resized.json"))) {
    const bool big = std::abs(piece.width() - 90) < 1e-6 && std::abs(piece.height() - 54) < 1e-6;
    EXPECT_TRUE(big == (piece.name == "正面1"))
        << piece.name.toStdString() << " " << piece.width() << " x " << piece.height();
    resized += big;
  }
  EXPECT_EQ(resized, 1);
}

TEST_F(DemoRoad, LayoutButtonsMakeTheirSheets) {
  struct Case {
    const char* pdf;
    const char* pages;
    const char* size;
  };
  const Case cases[] = {
      {"layout/alignment.pdf", "1", "459 x 289 pts"},  // 2 x 2 cards of 80 x 50 with 1 mm bleed: 162 x 102 mm
      {"layout/make-up.pdf", "1", "527 x 323 pts"},    // 2 x 2 model cells of 92 x 56 and the bleed: 186 x 114 mm
      {"layout/gripper.pdf", "1", "527 x 323 pts"},
      {"layout/uv.pdf", "2", "459 x 289 pts"},  // the sheet and its varnish page
      {"layout/pieces.pdf", "1", "595 x 842 pts (A4)"},
      {"layout/standard-size.pdf", "1", "595 x 842 pts (A4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    EXPECT_EQ(PdfInfo(Out(c.pdf), "Pages"), c.pages);
    EXPECT_EQ(PdfInfo(Out(c.pdf), "Page size"), c.size);
  }
  for (const char* png : {"cards-1", "alignment-1", "make-up-1", "gripper-1", "varnish-cards-1", "uv-1", "uv-2",
                          "pieces-1", "standard-border-1", "same-group-1", "standard-size-1", "duplicate-1"})
    ExpectPicture(Out(QString("layout/%1.png").arg(png)));
  // Pieces: each frame was made 90 x 54 and grouped with what lies in it,
  // and the first piece duplicated beside itself in one group.
  std::vector<std::pair<double, double>> sizes;
  for (const Piece& piece : PiecesOf(Out("layout/pieces.json"))) sizes.emplace_back(piece.width(), piece.height());
  EXPECT_EQ(sizes, (std::vector<std::pair<double, double>>{{180, 54}, {90, 54}, {90, 54}})) << sizes.size();
  // Standard size: every card is 90 x 54.
  const std::vector<Piece> cards = PiecesOf(Out("layout/standard-size.json"));
  ASSERT_EQ(cards.size(), 4u);
  for (const Piece& card : cards) {
    EXPECT_NEAR(card.width(), 90, 1e-6) << card.name.toStdString();
    EXPECT_NEAR(card.height(), 54, 1e-6) << card.name.toStdString();
  }
}

TEST_F(DemoRoad, OrderJobSheetCarriesAReadableBarcode) {
  const QString bill = Out("order/加工单-KX2024_星河名片.pdf");
  EXPECT_EQ(PdfInfo(bill, "Pages"), "2");
  EXPECT_EQ(PdfInfo(bill, "Page size"), "595 x 842 pts (A4)");
  EXPECT_EQ(PdfInfo(Out("order/KX2024_星河名片.pdf"), "Pages"), "2");
  const QString codes = Tool("zbarimg", {"--quiet", Out("order-bill-2.png")});
  EXPECT_TRUE(codes.startsWith("CODE-39:KX2024\n")) << codes.toStdString();
}

TEST_F(DemoRoad, SaveWithTheOrdersCheckPublishesAndMarksTheContract) {
  ExpectPicture(Out("check-save/dialog.png"));
  const QString pdf = Out("check-save/KX2024_星河名片.pdf");
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");                  // the front and the back
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "261 x 159 pts");  // 92 x 56 mm
  EXPECT_EQ(PdfInfo(pdf, "Creator"), "Tulvane");
  EXPECT_TRUE(Slurp(Out("check-save/contract-before.txt")).contains("IsCheck: false"));
  // Marked as checked, with the colour mark chosen in the dialog.
  const QString after = Slurp(Out("check-save/contract-after.txt"));
  EXPECT_TRUE(after.contains("IsCheck: true")) << after.toStdString();
  EXPECT_TRUE(after.contains("MainColor: \"FF0000FF\"")) << after.toStdString();
}

TEST_F(DemoRoad, LoginThenSaveAsUnderTheComposedName) {
  ExpectPicture(Out("save-as/login.png"));
  ExpectPicture(Out("save-as/dialog.png"));
  // The file dialog proposed the name the order composes, and the document
  // was saved under it.
  QString proposed;
  for (const QString& line : Slurp(Out("save-as/msgbox.log")).split('\n')) {
    const QStringList fields = line.split('\t');
    if (fields.size() == 4 && fields[0] == "FileDialog") {
      proposed = fields[2];
      EXPECT_EQ(fields[2], fields[3]);
    }
  }
  ASSERT_FALSE(proposed.isEmpty()) << Slurp(Out("save-as/msgbox.log")).toStdString();
  const QString name = QFileInfo(proposed).fileName();
  EXPECT_TRUE(
      name.startsWith("星河印务有限公司-新品说明_双面5000张100件2模-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-"
                      "100件-2M-(圆角[角度-4个];覆膜[类型-哑膜])-"))
      << name.toStdString();
  EXPECT_TRUE(QFileInfo::exists(Out("save-as/" + name)));
  // Login, the user's details, then the catalogue, each asked once.
  const QStringList asked = Slurp(Out("save-as/service-requests.txt")).split('\n', Qt::SkipEmptyParts);
  for (const char* method : {"lorvantix.Login", "lorvantix.KxcUserInfo", "lorvantix.getcategorybywebsite",
                             "lorvantix.getproductbycategory", "lorvantix.getproductbyproid"})
    EXPECT_EQ(asked.count(method), 1) << method << "\n" << asked.join('\n').toStdString();
  EXPECT_EQ(asked.first(), "lorvantix.Login");
}

TEST_F(DemoRoad, UninstallLeavesTheMachineAsBeforeTheInstall) {
  const QString before = Slurp(Out("install/machine-before.txt"));
  ASSERT_FALSE(before.isEmpty());
  EXPECT_EQ(Slurp(Out("uninstall/machine-after.txt")), before) << Slurp(Out("uninstall/machine.diff")).toStdString();
  // The plug-in's bars were in the user's workspace and are gone; the user's
  // own bar stays, and the file is as it was.
  const QString used = Slurp(Out("uninstall/user-workspace-used.xml"));
  EXPECT_TRUE(used.contains("D991563D-509C-4C0C-8915-065FBCD77524"));
  EXPECT_TRUE(used.contains("93fabd27-7b31-4262-8da3-3bbb257b5eda"));
  EXPECT_EQ(Slurp(Out("uninstall/user-workspace-after.xml")), Slurp(Out("install/user-workspace-before.xml")));
}

// Every picture and link of the page points at a file of the demo's, by a
// relative path, and the steps come in the order of the road.
TEST_F(DemoRoad, TheIndexWalksTheRoadWithRelativeLinks) {
  const QString page = Slurp(Out("index.html"));
  EXPECT_FALSE(page.contains("<script")) << "the page runs nothing";
  QRegularExpressionMatchIterator links = QRegularExpression("(src|href)=\"([^\"]*)\"").globalMatch(page);
  int pictures = 0;
  while (links.hasNext()) {
    const QRegularExpressionMatch link = links.next();
    const QString target = QUrl::fromPercentEncoding(link.captured(2).toUtf8());
    EXPECT_FALSE(target.contains(":") || target.startsWith("/")) << target.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Out(target))) << target.toStdString();
    pictures += link.captured(1) == "src";
  }
  EXPECT_GT(pictures, 30);
  const char* const steps[] = {"1. Install",
                               "The sample as it is",
                               "印前检查",
                               "自动出血 (vector)",
                               "Mirror and image-strip",
                               "Automatic check",
                               "自动分页",
                               "撤销分页",
                               "设置",
                               "垂直对齐",
                               "UV制作",
                               "统一标准框",
                               "A small order",
                               "保存 with the order",
                               "Login and 保存",
                               "Uninstall"};
  int at = 0;
  for (const char* step : steps) {
    const int found = page.indexOf(QString::fromUtf8(step), at);
    EXPECT_GE(found, at) << step;
    if (found >= 0) at = found;
  }
}

// The page in a real browser: Debian's headless Chromium opens it from disk,
// every picture on it loads, and a screenshot of it shows something.
TEST_F(DemoRoad, TheIndexLoadsInABrowser) {
  const QString chromium = QStandardPaths::findExecutable("chromium");
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (./run installs it)";
  QTemporaryDir profile;
  ASSERT_TRUE(profile.isValid());
  const QStringList flags = {"--headless",
                             "--no-sandbox",
                             "--disable-gpu",
                             "--disable-quic",
                             "--no-first-run",
                             "--disable-background-networking",
                             "--disable-component-update",
                             "--disable-sync",
                             "--user-data-dir=" + profile.path()};
  // A copy of the page beside it, with a check added that marks the body with
  // the pictures that did not load once the page has loaded.
  const QString checked = Out("index-browser-check.html");
  QString page = Slurp(Out("index.html"));
  const int expected = page.count("<img ");
  page.replace("</body>", R"(<script>
window.addEventListener("load", function () {
  var broken = [];
  for (var i = 0; i < document.images.length; ++i) {
    var img = document.images[i];
    if (!(img.complete && img.naturalWidth > 0)) broken.push(img.getAttribute("src"));
  }
  document.body.setAttribute("data-pictures", broken.length ? "broken " + broken.join(" ") : "loaded " + document.images.length);
});
</script></body>)");
  {
    QFile file(checked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
  }
  const QString url = QUrl::fromLocalFile(checked).toString();
  const QString dom = Tool(chromium,
                           QStringList(flags) << "--virtual-time-budget=10000"
                                              << "--dump-dom" << url);
  QFile::remove(checked);
  const QRegularExpressionMatch state = QRegularExpression("data-pictures=\"([^\"]*)\"").match(dom);
  ASSERT_TRUE(state.hasMatch()) << "the page did not finish loading:\n" << dom.left(2000).toStdString();
  EXPECT_EQ(state.captured(1), QString("loaded %1").arg(expected));

  const QString shot = profile.path() + "/index.png";
  Tool(chromium,
       QStringList(flags) << "--screenshot=" + shot << "--window-size=1280,2400"
                          << QUrl::fromLocalFile(Out("index.html")).toString());
  const QImage picture(shot);
  ASSERT_FALSE(picture.isNull()) << "no screenshot";
  // Not a blank page: the screenshot holds dark text and coloured pictures.
  int dark = 0;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) dark += qGray(picture.pixel(x, y)) < 100;
  EXPECT_GT(dark, 100);
  QFile::remove(Out("index-screenshot.png"));
  QFile::copy(shot, Out("index-screenshot.png"));
}

}  // namespace
