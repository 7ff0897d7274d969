// The document file: round trip, refused input, safe writes and import.
#include "HostTestSupport.h"

#include <filesystem>

using namespace hosttest;
namespace fs = std::filesystem;

// The rotate and the stretch put transforms into the saved file. After SaveAs, Name is the bare
// file name and FilePath is the directory with a trailing "/".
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
  // The reloaded document must match the original in its /pages and /master subtrees of the
  // canonical dump.
  EXPECT_EQ(At(standin::dumpCanonical(reloaded), "/pages"), At(standin::dumpCanonical(doc), "/pages"));
  EXPECT_EQ(At(standin::dumpCanonical(reloaded), "/master"), At(standin::dumpCanonical(doc), "/master"));
  reloaded.SaveAs(Wide(second), NativeSaveOptions(app));
  auto again = host.openFile(second);
  std::string third = dir.filePath("third.cdr").toStdString();
  // loadedBytes are the bytes that reloaded wrote to second. Saving again, over second, the
  // document opened from that file must reproduce them exactly, so one load and save already
  // reaches a fixed point.
  std::string loadedBytes = ReadFile(second);
  again.SaveAs(Wide(second), NativeSaveOptions(app));
  std::string bytes = ReadFile(second);
  EXPECT_EQ(bytes, loadedBytes);  // load -> save gives the same bytes
  again.SaveAs(Wide(third), NativeSaveOptions(app));
  // Only the name differs between second and third.
  std::string renamed = ReadFile(third);
  // The file stores its own name. Replacing the 9 characters of "third.cdr" with "second.cdr" must
  // turn third's bytes into second's, which shows that nothing else differs.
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
  // When the environment variable is empty the test is skipped. Otherwise the sample must keep its
  // settings, master and pages across a save and a reload.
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
  // Option 1 is set to a value other than the one NativeSaveOptions gives, and SaveAs refuses it
  // with E_INVALIDARG. A path inside a directory that does not exist gives E_ACCESSDENIED.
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
  // Exactly one entry is left in the temporary directory, the taken.cdr directory itself, so the
  // failed save leaves no temporary file behind. FullFileName stays empty because no save
  // succeeded.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
  EXPECT_EQ(doc.FullFileName(), L"");
}

// text is what gets written to the file. place only has to occur somewhere in the error
// description, so a case can match part of a path or part of a message.
struct BadInput {
  const char* what;
  std::string text;
  std::wstring place;  // expected in the description
};

// n shapes inside one another, a rectangle innermost: groups or containers.
std::string Nested(int n, bool containers) {
  // n - 1 wrappers surround the innermost rectangle. Nested(3, false) gives a group holding a
  // group holding the rectangle. With containers, each wrapper is a 9-unit rectangle whose
  // container holds the next level.
  std::string open, close;
  for (int i = 0; i < n - 1; ++i) {
    open +=
        containers ? R"({"type": 1, "box": [0, 0, 9, 9], "container": {"shapes": [)" : R"({"type": 7, "members": [)";
    close += containers ? "]}}" : "]}";
  }
  return open + R"({"type": 1, "box": [0, 0, 1, 1]})" + close;
}

TEST(FileFormat, BadInputIsRefusedWithFileAndPlaceAndOpensNothing) {
  const std::string head = R"({"format": "kx-standin-document", "version": 1, "pages": [{"layers": [{"shapes": [)";
  const std::string tail = "]}]}]}";
  const std::string withSymbols = R"({"format": "kx-standin-document", "version": 1, "symbols": )";
  const std::string rect = R"({"type": 1, "box": [0, 0, 1, 1]})";
  // Symbols A, B and C each hold 50 instances of the next letter, made by char(s[0] + 1), and D
  // holds one rectangle. A therefore stands for 50 x 50 x 50 = 125000 shapes, which is past the
  // 100000 limit.
  std::string tooMany = withSymbols + "{";
  for (const char* s : {"A", "B", "C"}) {
    tooMany += std::string("\"") + s + "\": [";
    for (int i = 0; i < 50; ++i)
      tooMany += std::string(i ? ", " : "") + R"({"type": 23, "symbol": ")" + char(s[0] + 1) + "\"}";
    tooMany += "], ";
  }
  tooMany += "\"D\": [" + rect + "]}}";
  // C00 uses C01, ..., C29 uses C00.
  std::string longCycle = withSymbols + "{";
  for (int i = 0; i < 30; ++i) {
    // Numbers below 10 are padded to two digits, so the names sort and read as C00 to C29.
    auto name = [](int k) { return std::string(k < 10 ? "C0" : "C") + std::to_string(k); };
    longCycle += (i ? ", \"" : "\"") + name(i) + R"(": [{"type": 23, "symbol": ")" + name((i + 1) % 30) + "\"}]";
  }
  longCycle += "}}";
  const BadInput cases[] = {
      {"not JSON", "{\"format\": ", L"not valid JSON"},
      {"cut short", head + rect + ",\n" + rect.substr(0, 20), L"not valid JSON: line 2, column 21: "},
      {"nested past the JSON reader's limit", "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
       L"not valid JSON"},
      {"a host file", "RIFF....CDR", L"not a stand-in document"},
      {"another JSON", R"({"format": "other", "version": 1})", L": format: not a stand-in document"},
      {"unknown version", R"({"format": "kx-standin-document", "version": 2})", L": version: unknown format version 2"},
      {"unknown type", head + R"({"type": 8, "box": [0, 0, 1, 1]})" + tail,
       L"pages[0].layers[0].shapes[0].type: unknown"},
      {"missing box", head + R"({"type": 1})" + tail, L"pages[0].layers[0].shapes[0]: a shape of type 1 needs"},
      {"wrong value type", head + R"({"type": 1, "box": [0, "0", 1, 1]})" + tail,
       L"pages[0].layers[0].shapes[0].box[1]: "},
      {"inverted box", head + R"({"type": 2, "box": [5, 0, 1, 1]})" + tail, L"pages[0].layers[0].shapes[0].box: "},
      {"bad colour", head + R"({"type": 1, "box": [0, 0, 1, 1], "fill": {"uniform": {"cmyk": [0, 0, 0, 120]}}})" + tail,
       L".fill.uniform.cmyk[3]: out of range"},
      {"duplicate id",
       head + R"({"id": 4, "type": 1, "box": [0, 0, 1, 1]}, {"id": 4, "type": 1, "box": [0, 0, 1, 1]})" + tail,
       L"pages[0].layers[0].shapes[1].id: "},
      {"zero page size", R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [0, 10]}]})",
       L"pages[0].size: "},
      {"unknown symbol", head + R"({"type": 23, "symbol": "nope"})" + tail, L"pages[0].layers[0].shapes[0].symbol: "},
      {"a symbol using itself", withSymbols + R"({"S": [{"type": 23, "symbol": "S"}]}})",
       L"symbols: a symbol uses itself: S -> S"},
      {"a symbol using itself through another", withSymbols + R"({"S": [{"type": 23, "symbol": "T"}],
         "T": [{"type": 7, "members": [{"type": 23, "symbol": "S"}]}]}})",
       L"a symbol uses itself: S -> T -> S"},
      {"a symbol using itself through a bitmap's sources", withSymbols + R"({"S": [{"type": 5, "box": [0, 0, 1, 1],
         "bitmap": {"mode": 4, "dpi": 100, "provenance": [{"type": 23, "symbol": "S"}]}}]}})",
       L"a symbol uses itself: S -> S"},
      {"a symbol standing for too many shapes", tooMany, L"the symbol \"A\" stands for more than 100000 shapes"},
      {"a long cycle of symbols", longCycle,
       L"symbols: a symbol uses itself: C00 -> C01 -> C02 -> C03 -> C04 -> C05 -> ... (18 more) -> C24 -> C25 -> C26 -> "
       L"C27 -> C28 -> C29 -> C00"},
      {"groups nested too deep", head + Nested(501, false) + tail,
       L"pages[0].layers[0].shapes[0](.members[0] x500): shapes nest more than 500 deep"},
      {"containers nested too deep", head + Nested(501, true) + tail,
       L"pages[0].layers[0](.shapes[0].container x500).shapes[0]: shapes nest more than 500 deep"},
      // Shared bitmap sources: an entry names only entries before it, and
      // counts at the depth of the bitmap using it.
      {"a bitmap naming sources not there",
       R"({"format": "kx-standin-document", "version": 1, "sources": [[)" + rect +
           R"(]], )"
           R"("pages": [{"layers": [{"shapes": [{"type": 5, "box": [0, 0, 1, 1], "bitmap": {"mode": 4, "dpi": 100, "provenance": 1}}]}]}]})",
       L"pages[0].layers[0].shapes[0].bitmap.provenance: no such entry"},
      {"sources naming a later entry",
       R"({"format": "kx-standin-document", "version": 1, "sources": [[{"type": 5, "box": [0, 0, 1, 1], )"
       R"("bitmap": {"mode": 4, "dpi": 100, "provenance": 1}}], [)" +
           rect + "]]}",
       L"sources[0][0].bitmap.provenance: no such entry"},
      {"shared sources nested too deep where used",
       R"({"format": "kx-standin-document", "version": 1, "sources": [[)" + Nested(499, false) +
           R"(]], )"
           R"("pages": [{"layers": [{"shapes": [{"type": 7, "members": [{"type": 5, "box": [0, 0, 1, 1], )"
           R"("bitmap": {"mode": 4, "dpi": 100, "provenance": 0}}]}]}]}]})",
       L"pages[0].layers[0].shapes[0].members[0].bitmap.provenance: shapes nest more than 500 deep"},
      // A symbol's instance counts its definition's levels in shared sources too.
      {"a symbol in shared sources nested too deep where used",
       withSymbols + R"({"T": [)" + Nested(499, false) +
           R"(]}, "sources": [[{"type": 23, "symbol": "T"}]], )"
           R"("pages": [{"layers": [{"shapes": [{"type": 5, "box": [0, 0, 1, 1], )"
           R"("bitmap": {"mode": 4, "dpi": 100, "provenance": 0}}]}]}]})",
       L"pages[0].layers[0].shapes[0].bitmap.provenance: shapes nest more than 500 deep"},
      // A bitmap wider than a file holds, however its size is given.
      {"a bitmap of too many pixels",
       head + R"({"type": 5, "box": [0, 0, 1, 1], "bitmap": {"px": [1000000001, 1]}})" + tail,
       L"pages[0].layers[0].shapes[0].bitmap.px[0]: out of range"},
      {"a bitmap whose box at its resolution is too many pixels",
       head + R"({"type": 5, "box": [0, 0, 30000000, 1], "bitmap": {"dpi": 1000}})" + tail,
       L"pages[0].layers[0].shapes[0].bitmap.dpi: a bitmap is at most 1000000000 pixels a side"},
      {"a placed bitmap whose box is too many pixels",
       head + R"({"type": 5, "box": [0, 0, 1, 3000000000], "matrix": [1, 0, 0, 1, 0, 0], "bitmap": {}})" + tail,
       L"pages[0].layers[0].shapes[0].box: a bitmap is at most 1000000000 pixels a side"},
      {"a bitmap naming a crop not there",
       R"({"format": "kx-standin-document", "version": 1, "crops": [[[0, 0], [1, 0], [1, 1]]], )"
       R"("pages": [{"layers": [{"shapes": [{"type": 5, "box": [0, 0, 1, 1], "bitmap": {"dpi": 100, "crop": 1}}]}]}]})",
       L"pages[0].layers[0].shapes[0].bitmap.crop: no such entry in \"crops\""},
  };
  // One host serves every case. Checking for no active document after each case shows that no
  // earlier failed open left a document behind either.
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.filePath("bad.cdr").toStdString();
    WriteFile(path, c.text);
    std::wstring description;
    // The description must name the file bad.cdr as well as the place of the fault inside it.
    EXPECT_EQ(ErrorOf([&] { host.openFile(path); }, &description), E_FAIL);
    EXPECT_NE(description.find(L"bad.cdr"), std::wstring::npos) << std::string(description.begin(), description.end());
    EXPECT_NE(description.find(c.place), std::wstring::npos) << std::string(description.begin(), description.end());
    EXPECT_FALSE(app.ActiveDocument());
  }
  // A file that does not exist also fails with E_FAIL.
  EXPECT_EQ(ErrorOf([&] { host.openFile(dir.filePath("none.cdr").toStdString()); }), E_FAIL);
}

// Nesting up to the limit opens, saves and reads back.
TEST(FileFormat, DeepNestingWithinTheLimitRoundTrips) {
  // Five hundred levels is exactly the limit that Nested(501) breaks. Both groups and containers
  // must open at that depth and keep their dump across a save and a reload.
  QTemporaryDir dir;
  standin::Host host;
  const std::string head = R"({"format": "kx-standin-document", "version": 1, "pages": [{"layers": [{"shapes": [)";
  for (bool containers : {false, true}) {
    auto doc = host.openJson(head + Nested(500, containers) + "]}]}]}");
    std::string path = dir.filePath("deep.cdr").toStdString();
    doc.SaveAs(Wide(path), NativeSaveOptions(host.application()));
    auto again = host.openFile(path);
    EXPECT_EQ(standin::dumpCanonical(again), standin::dumpCanonical(doc));
    // Both copies are closed before the next kind is opened, so each pass starts from a host with
    // no open documents.
    doc.Close();
    again.Close();
  }
}

TEST(FileFormat, ImportPlacesTheFirstPageFrontmostAndSelectsIt) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  std::string templ = dir.filePath("通用.cdr").toStdString();
  // The template is a single rectangle with a name, which makes the placed shape easy to identify.
  WriteFile(templ, OneRect(1, 2, 3, 4, R"(, "name": "生产单号条码")"));
  auto doc = host.openJson(CardFixture());
  auto layer = doc.ActiveLayer();
  LONG before = layer.Shapes().Count();
  EXPECT_EQ(ErrorOf([&] { layer.ImportEx(Wide(templ), 1, app.CreateImportOptions()); }), E_INVALIDARG);
  WriteFile(dir.filePath("host.cdr").toStdString(), "RIFF\x10\x00\x00\x00CDR");
  EXPECT_EQ(ErrorOf([&] { layer.ImportEx(Wide(dir.filePath("host.cdr").toStdString()), kxhost::kNativeFormat, {}); }),
            E_FAIL);
  auto import =
      layer.ImportEx(Wide(dir.filePath("通用.cdr").toStdString()), kxhost::kNativeFormat, app.CreateImportOptions());
  // ImportEx only prepares the import. Finish places the shape at Item(1), frontmost, and makes it
  // the only selected shape.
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
  // The extra JSON fields set overprint, transparency and a two-entry effects list. The canonical
  // dump must give them back under the shape's path.
  auto doc = host.openJson(OneRect(0, 0, 10, 10, R"(, "overprintFill": true, "transparency": 3, "effects": [4, 9])"));
  const std::string dump = standin::dumpCanonical(doc);
  const std::string shape = "/pages/0/layers/1/shapes/0";
  EXPECT_TRUE(At(dump, shape + "/overprintFill").asBool());
  EXPECT_EQ(At(dump, shape + "/transparency").asInt(), 3);
  EXPECT_EQ(At(dump, shape + "/effects").size(), 2u);
  EXPECT_EQ(At(dump, shape + "/effects/1").asInt(), 9);
  // Setting overprint off through the shape shows in a fresh dump, so the dump reads the live
  // state.
  doc.byLabel("r").SetOverprintFill(VARIANT_FALSE);
  EXPECT_FALSE(At(standin::dumpCanonical(doc), shape + "/overprintFill").asBool());
}
