// The document file: round trip, refused input, safe writes and import.
#include "HostTestSupport.h"

#include <filesystem>

using namespace hosttest;
namespace fs = std::filesystem;

TEST(FileFormat, LoadSaveLoadIsByteIdenticalAndKeepsTheDump) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(CardFixture());
  doc.byLabel("a").Rotate(17);
  doc.byLabel("bmp").Stretch(1.5, 0.7);
  std::string first = dir.filePath("first.cdr").toStdString();
  std::string second = dir.filePath("second.cdr").toStdString();
  doc.SaveAs(Wide(first), NativeSaveOptions(app));
  EXPECT_EQ(doc.Name(), L"first.cdr");
  EXPECT_EQ(doc.FilePath(), Wide(dir.path().toStdString()) + L"/");

  auto reloaded = host.openFile(first);
  EXPECT_EQ(At(standin::dumpCanonical(reloaded), "/pages"), At(standin::dumpCanonical(doc), "/pages"));
  EXPECT_EQ(At(standin::dumpCanonical(reloaded), "/master"), At(standin::dumpCanonical(doc), "/master"));
  reloaded.SaveAs(Wide(second), NativeSaveOptions(app));
  auto again = host.openFile(second);
  std::string third = dir.filePath("third.cdr").toStdString();
  std::string loadedBytes = ReadFile(second);
  again.SaveAs(Wide(second), NativeSaveOptions(app));
  std::string bytes = ReadFile(second);
  EXPECT_EQ(bytes, loadedBytes);  // load -> save gives the same bytes
  again.SaveAs(Wide(third), NativeSaveOptions(app));
  // Only the name differs between second and third.
  std::string renamed = ReadFile(third);
  auto pos = renamed.find("third.cdr");
  ASSERT_NE(pos, std::string::npos);
  renamed.replace(pos, 9, "second.cdr");
  EXPECT_EQ(renamed, bytes);
  // The id counter is saved: new ids continue after the old ones.
  LONG fresh = again.ActiveLayer().CreateRectangle(0, 0, 1, 1).StaticID();
  LONG freshInOriginal = doc.ActiveLayer().CreateRectangle(0, 0, 1, 1).StaticID();
  EXPECT_EQ(fresh, freshInOriginal);
}

TEST(FileFormat, TheSampleDocumentSurvivesLoadSaveLoad) {
  QByteArray source = qgetenv("KX_TEST_SOURCE_DIR");
  if (source.isEmpty()) GTEST_SKIP() << "KX_TEST_SOURCE_DIR is not set";
  QTemporaryDir dir;
  standin::Host host;
  auto sample = host.openFile(source.toStdString() + "/samples/business-cards.cdr");
  std::string saved = dir.filePath("business-cards.cdr").toStdString();
  sample.SaveAs(Wide(saved), NativeSaveOptions(host.application()));
  auto reloaded = host.openFile(saved);
  for (const char* part : {"/settings", "/master", "/pages"})
    EXPECT_EQ(At(standin::dumpCanonical(reloaded), part), At(standin::dumpCanonical(sample), part)) << part;
}

TEST(FileFormat, SaveNeedsTheNativeFormatAndAWritablePlace) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(CardFixture());
  auto other = app.CreateSaveOptions();
  other.SetOption(1, 1796);
  EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(dir.filePath("x.cdr").toStdString()), other); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(dir.filePath("missing/x.cdr").toStdString()), NativeSaveOptions(app)); }),
            E_ACCESSDENIED);
  // A target that cannot be replaced stays as it was, and no temporary file is left.
  fs::create_directory(dir.filePath("taken.cdr").toStdString());
  EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(dir.filePath("taken.cdr").toStdString()), NativeSaveOptions(app)); }),
            E_ACCESSDENIED);
  EXPECT_TRUE(fs::is_directory(dir.filePath("taken.cdr").toStdString()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
  EXPECT_EQ(doc.FullFileName(), L"");
}

struct BadInput {
  const char* what;
  std::string text;
  std::wstring place;  // expected in the description
};

TEST(FileFormat, BadInputIsRefusedWithFileAndPlaceAndOpensNothing) {
  const std::string head = R"({"format": "kx-standin-document", "version": 1, "pages": [{"layers": [{"shapes": [)";
  const std::string tail = "]}]}]}";
  const BadInput cases[] = {
      {"not JSON", "{\"format\": ", L"not valid JSON"},
      {"a host file", "RIFF....CDR", L"not a stand-in document"},
      {"another JSON", R"({"format": "other", "version": 1})", L"/format"},
      {"unknown type", head + R"({"type": 8, "box": [0, 0, 1, 1]})" + tail, L"/pages/0/layers/0/shapes/0/type"},
      {"missing box", head + R"({"type": 1})" + tail, L"/pages/0/layers/0/shapes/0"},
      {"wrong value type", head + R"({"type": 1, "box": [0, "0", 1, 1]})" + tail, L"/pages/0/layers/0/shapes/0/box/1"},
      {"inverted box", head + R"({"type": 2, "box": [5, 0, 1, 1]})" + tail, L"/pages/0/layers/0/shapes/0/box"},
      {"bad colour", head + R"({"type": 1, "box": [0, 0, 1, 1], "fill": {"uniform": {"cmyk": [0, 0, 0, 120]}}})" + tail,
       L"/fill/uniform/cmyk/3"},
      {"duplicate id", head + R"({"id": 4, "type": 1, "box": [0, 0, 1, 1]}, {"id": 4, "type": 1, "box": [0, 0, 1, 1]})" + tail,
       L"/pages/0/layers/0/shapes/1/id"},
      {"zero page size", R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [0, 10]}]})", L"/pages/0/size"},
      {"unknown symbol", head + R"({"type": 23, "symbol": "nope"})" + tail, L"/pages/0/layers/0/shapes/0/symbol"},
  };
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.filePath("bad.cdr").toStdString();
    WriteFile(path, c.text);
    std::wstring description;
    EXPECT_EQ(ErrorOf([&] { host.openFile(path); }, &description), E_FAIL);
    EXPECT_NE(description.find(L"bad.cdr"), std::wstring::npos) << std::string(description.begin(), description.end());
    EXPECT_NE(description.find(c.place), std::wstring::npos) << std::string(description.begin(), description.end());
    EXPECT_FALSE(app.ActiveDocument());
  }
  EXPECT_EQ(ErrorOf([&] { host.openFile(dir.filePath("none.cdr").toStdString()); }), E_FAIL);
}

TEST(FileFormat, ImportPlacesTheFirstPageFrontmostAndSelectsIt) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  std::string templ = dir.filePath("通用.cdr").toStdString();
  WriteFile(templ, OneRect(1, 2, 3, 4, R"(, "name": "生产单号条码")"));
  auto doc = host.openJson(CardFixture());
  auto layer = doc.ActiveLayer();
  LONG before = layer.Shapes().Count();
  EXPECT_EQ(ErrorOf([&] { layer.ImportEx(Wide(templ), 1, app.CreateImportOptions()); }), E_INVALIDARG);
  WriteFile(dir.filePath("host.cdr").toStdString(), "RIFF\x10\x00\x00\x00CDR");
  EXPECT_EQ(ErrorOf([&] { layer.ImportEx(Wide(dir.filePath("host.cdr").toStdString()), kxhost::kNativeFormat, {}); }),
            E_FAIL);
  auto import = layer.ImportEx(Wide(dir.filePath("通用.cdr").toStdString()), kxhost::kNativeFormat,
                               app.CreateImportOptions());
  EXPECT_EQ(layer.Shapes().Count(), before);  // nothing placed yet
  import.Finish();
  ASSERT_EQ(layer.Shapes().Count(), before + 1);
  auto placed = layer.Shapes().Item(1);
  EXPECT_EQ(placed.Name(), L"生产单号条码");
  EXPECT_EQ(placed.Selected(), VARIANT_TRUE);
  EXPECT_EQ(doc.SelectionRange().Count(), 1);
}

TEST(FileFormat, DumpGivesOverprintTransparencyAndEffects) {
  standin::Host host;
  auto doc = host.openJson(OneRect(0, 0, 10, 10, R"(, "overprintFill": true, "transparency": 3, "effects": [4, 9])"));
  const std::string dump = standin::dumpCanonical(doc);
  const std::string shape = "/pages/0/layers/1/shapes/0";
  EXPECT_TRUE(At(dump, shape + "/overprintFill").asBool());
  EXPECT_EQ(At(dump, shape + "/transparency").asInt(), 3);
  EXPECT_EQ(At(dump, shape + "/effects").size(), 2u);
  EXPECT_EQ(At(dump, shape + "/effects/1").asInt(), 9);
  doc.byLabel("r").SetOverprintFill(VARIANT_FALSE);
  EXPECT_FALSE(At(standin::dumpCanonical(doc), shape + "/overprintFill").asBool());
}
