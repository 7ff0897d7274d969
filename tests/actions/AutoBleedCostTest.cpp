// What a bleed leaves costs what it adds: publishing after repeated image
// strips grows with the document, a cropped bitmap's strips do not copy its
// crop into the file, and a bleed too wide for any bitmap fails with the
// document still saveable.
#include "AutoBleedFixture.h"

#include <kxhost/Options.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <sstream>

using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;

class AutoBleedCost : public AutoBleedFixture {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "KxActionTests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  qint64 SavedSize(const QString& name) {
    const QString path = dir.filePath(name);
    kxhost::SaveOptions options = host.application().CreateSaveOptions();
    options.SetOption(1, 1795);
    doc.SaveAs(path.toStdWString(), options);
    return QFileInfo(path).size();
  }
  qint64 PublishedSize(const QString& name) {
    const QString path = dir.filePath(name);
    doc.PublishToPDF(path.toStdWString());
    return QFileInfo(path).size();
  }
  // The one shape of the first layer.
  kxhost::Shape Artwork() const { return LayerShapes(L"图层 1").at(0); }

  QTemporaryDir dir;
};

namespace {

const char* kCard = R"({"type": 7, "members": [
  {"label": "bg", "type": 1, "box": [10, 10, 100, 64], "fill": {"uniform": {"cmyk": [60, 0, 20, 0]}}},
  {"type": 2, "box": [20, 20, 50, 50], "fill": {"uniform": {"cmyk": [0, 80, 80, 0]}}},
  {"type": 6, "frame": [20, 52, 90, 60], "text": {"string": "名片 Card", "font": "Noto Sans CJK SC", "size": 9}}]})";

// A bitmap of 90 x 54 at 100 dpi whose crop is its box with a comb of
// `teeth` points cut into it from the left, away from its edges.
std::string CroppedBitmap(int teeth) {
  const double w = 90 * 100 / 25.4, h = 54 * 100 / 25.4;
  std::ostringstream crop;
  crop << "[0, 0], [" << w << ", 0], [" << w << ", " << h << "], [0, " << h << "], [0, " << 0.9 * h << "]";
  for (int i = 0; i < teeth; ++i)
    crop << ", [" << (i % 2 ? 0.7 : 0.3) * w << ", " << (0.85 - 0.7 * i / teeth) * h << "]";
  crop << ", [0, " << 0.1 * h << "]";
  return R"({"label": "p", "type": 5, "box": [10, 10, 100, 64], "bitmap": {"mode": 5, "dpi": 100, "crop": [)" +
         crop.str() + "]}}";
}

}  // namespace

// Each press bleeds the artwork the last one left by another millimetre; the
// PDF stays in step with the saved document instead of growing ninefold.
TEST_F(AutoBleedCost, RepeatedImageStripsPublishInStepWithTheDocument) {
  Open(BleedPageJson({{"图层 1", kCard}}));
  std::vector<double> ratio;
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(press);
    const kxhost::Shape artwork = Artwork();
    ASSERT_EQ(Execute(KxAutoBleedActionParameter::kImageStrips, 1, artwork.SizeWidth(), artwork.SizeHeight())->status,
              2);
    const qint64 saved = SavedSize(QString("press%1.cdr").arg(press));
    const qint64 published = PublishedSize(QString("press%1.pdf").arg(press));
    ratio.push_back(static_cast<double>(published) / saved);
  }
  EXPECT_LT(ratio[3], 2 * ratio[0]) << ratio[0] << " " << ratio[1] << " " << ratio[2] << " " << ratio[3];
}

// The strips show bands of a cropped bitmap: the file grows by about what
// the same bleed adds to an uncropped one, not by copies of the crop.
TEST_F(AutoBleedCost, StripsOfACroppedBitmapDoNotCopyItsCrop) {
  for (int mode : {KxAutoBleedActionParameter::kMirror, KxAutoBleedActionParameter::kImageStrips,
                   KxAutoBleedActionParameter::kVector, KxAutoBleedActionParameter::kVectorBitmap}) {
    SCOPED_TRACE(mode);
    qint64 added[2];
    qint64 input[2];
    for (int teeth : {0, 4000}) {
      Open(BleedPageJson({{"图层 1", CroppedBitmap(teeth)}}));
      input[teeth > 0] = SavedSize("before.cdr");
      ASSERT_EQ(Execute(mode, 1, 90, 54)->status, 2);
      added[teeth > 0] = SavedSize("after.cdr") - input[teeth > 0];
    }
    const qint64 crop = input[1] - input[0];
    EXPECT_LT(added[1], added[0] + crop / 2) << "crop " << crop << " bytes, added " << added[0] << " / " << added[1];
  }
}

// Strips this wide would be bitmaps wider than a file holds: the run fails
// on the host's refusal, is taken back, and the document saves.
TEST_F(AutoBleedCost, ABleedTooWideForAnyBitmapFailsAndTheDocumentSaves) {
  Open(BleedPageJson({{"图层 1", kCard}}));
  const std::string before = standin::dumpCanonical(doc);
  auto parameter = Execute(KxAutoBleedActionParameter::kImageStrips, 16777200, 90, 54);
  EXPECT_EQ(parameter->status, 5);
  // The user is told of an unknown error; the log has the host's reason.
  ASSERT_NE(parameter->Message(), nullptr);
  EXPECT_EQ(std::wstring(parameter->Message()), L"执行时发生未知异常");
  const std::vector<std::string> log = TakeLog();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("宿主调用失败 0x80070057", 0) == 0 &&
           line.find("more than the 1000000000 a side may have") != std::string::npos;
  }));
  EXPECT_TRUE(standin::dumpCanonical(doc) == before) << "the run is taken back";
  EXPECT_GT(SavedSize("saved.cdr"), 0);
}
