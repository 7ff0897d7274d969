// The options with their quick sizes in "coreldraw.db".
#include "ConfigTestFixture.h"
#include "KxQuickSize.h"
#include "ZaRovavoz/KxCorelDRAWDB.pb.h"

#include <filesystem>
#include <limits>
#include <string>
#include <memory>
#include <vector>

namespace {

using namespace KxUI::ProtoBuf;

// The facade's option fields, as the store reads and writes them.
struct Options {
  double bleedWidth = 0, edgeFault = 0, finalWidth = 0, finalHeight = 0, standardWidth = 0, standardHeight = 0;
  bool isDefautPath = false;
  QString defautPath;
  bool isOutputPDF = false, isCountSuffix = false, isCloseBySave = false, isAutoGroupOpen = false,
       isAutoNoBorder = false;
  int pdfVersion = 0, bitmapCompression = 0, jpegQuality = 0, colorResolution = 0, grayResolution = 0,
      monoResolution = 0, colorMode = 0;
  bool isEmbedIccFile = false;
  // Owns every KxQuickSize pointer, including those LoadOptions puts here, and deletes them in the
  // destructor.
  std::vector<KxQuickSize*> sizes;

  ~Options() {
    for (KxQuickSize* size : sizes) delete size;
  }
  void AddSize(double width, double height) { sizes.push_back(new KxQuickSize{width, height}); }

  // Passes the address of every field. Tests preset fields before calling, so a value that
  // survives shows the store did not accept (or does not load) that option.
  void Load(KxLocalConfig& store) {
    store.LoadOptions(&bleedWidth, &edgeFault, &finalWidth, &finalHeight, &standardWidth, &standardHeight,
                      &isDefautPath, &defautPath, &isOutputPDF, &isCountSuffix, &isCloseBySave, &isAutoGroupOpen,
                      &isAutoNoBorder, &pdfVersion, &bitmapCompression, &jpegQuality, &colorResolution, &grayResolution,
                      &monoResolution, &colorMode, &isEmbedIccFile, &sizes);
  }
  // Passes the same fields in the same order as Load, with the size list passed by value.
  void Save(KxLocalConfig& store) const {
    store.SaveOptions(&bleedWidth, &edgeFault, &finalWidth, &finalHeight, &standardWidth, &standardHeight,
                      &isDefautPath, &defautPath, &isOutputPDF, &isCountSuffix, &isCloseBySave, &isAutoGroupOpen,
                      &isAutoNoBorder, &pdfVersion, &bitmapCompression, &jpegQuality, &colorResolution, &grayResolution,
                      &monoResolution, &colorMode, &isEmbedIccFile, sizes);
  }
};

// Every value here is one the tests expect the store to accept and read back. The enumerations are
// set to X1a, JPEG and CMYK.
Options SampleOptions() {
  Options options;
  options.bleedWidth = 3;
  options.edgeFault = 0.5;
  options.finalWidth = 90;
  options.finalHeight = 50;
  options.standardWidth = 96;
  options.standardHeight = 56;
  options.isDefautPath = true;
  options.defautPath = "D:/订单/2024";
  options.isOutputPDF = true;
  options.isCountSuffix = false;
  options.isCloseBySave = true;
  options.isAutoGroupOpen = true;
  options.isAutoNoBorder = false;
  options.pdfVersion = kxpPDFVerionX1a;
  options.bitmapCompression = kxpBC_JPEG;
  options.jpegQuality = 90;
  options.colorResolution = 300;
  options.grayResolution = 600;
  options.monoResolution = 1200;
  options.colorMode = kxpColorMode_CMYK;
  options.isEmbedIccFile = true;
  return options;
}

class OptionsTest : public ConfigTest {
 protected:
  // ParsePartialFromString accepts a message with unset required fields, so the file's
  // completeness can be checked separately with IsInitialized.
  KxCorelDRAWDB FileContent() {
    KxCorelDRAWDB db;
    EXPECT_TRUE(db.ParsePartialFromString(ReadBytes(ConfigFile("coreldraw.db"))));
    return db;
  }
};

TEST_F(OptionsTest, OptionsComeBackExceptTheFinishedSize) {
  Options saved = SampleOptions();
  saved.AddSize(90, 54);
  saved.AddSize(210, 297);
  saved.Save(Store());

  const KxCorelDRAWDB db = FileContent();
  EXPECT_TRUE(db.IsInitialized());
  EXPECT_EQ(db.finalwidth(), 90);
  EXPECT_EQ(db.finalheight(), 50);
  // The path's Chinese characters are stored as UTF-8 bytes.
  EXPECT_EQ(db.defautpath(), "D:/\xE8\xAE\xA2\xE5\x8D\x95/2024");

  Options loaded;
  // The finished size is written to the file (90×50 above) but never loaded, so these preset
  // values must survive the load.
  loaded.finalWidth = 11;
  loaded.finalHeight = 22;
  loaded.Load(Store());
  EXPECT_EQ(loaded.finalWidth, 11);
  EXPECT_EQ(loaded.finalHeight, 22);
  EXPECT_EQ(loaded.bleedWidth, 3);
  EXPECT_EQ(loaded.edgeFault, 0.5);
  EXPECT_EQ(loaded.standardWidth, 96);
  EXPECT_EQ(loaded.standardHeight, 56);
  EXPECT_TRUE(loaded.isDefautPath);
  EXPECT_EQ(loaded.defautPath, "D:/订单/2024");
  EXPECT_TRUE(loaded.isOutputPDF);
  EXPECT_FALSE(loaded.isCountSuffix);
  EXPECT_TRUE(loaded.isCloseBySave);
  EXPECT_TRUE(loaded.isAutoGroupOpen);
  EXPECT_FALSE(loaded.isAutoNoBorder);
  // X1a reads back as -3, JPEG as 3 and CMYK as 1.
  EXPECT_EQ(loaded.pdfVersion, -3);
  EXPECT_EQ(loaded.bitmapCompression, 3);
  EXPECT_EQ(loaded.jpegQuality, 90);
  EXPECT_EQ(loaded.colorResolution, 300);
  EXPECT_EQ(loaded.grayResolution, 600);
  EXPECT_EQ(loaded.monoResolution, 1200);
  EXPECT_EQ(loaded.colorMode, 1);
  EXPECT_TRUE(loaded.isEmbedIccFile);
  ASSERT_EQ(loaded.sizes.size(), 2u);
  EXPECT_EQ(loaded.sizes[1]->Width, 210);
  EXPECT_EQ(loaded.sizes[1]->Height, 297);
  EXPECT_TRUE(logger.warnLines.empty());
}

TEST_F(OptionsTest, QuickSizesOverwriteInPlaceAndAppendKeepingTheRest) {
  Options eight = SampleOptions();
  for (int i = 1; i <= 8; ++i) eight.AddSize(i, i * 10);
  // Eight sizes are stored first, with widths 1..8 and heights 10..80.
  eight.Save(Store());

  Options six = SampleOptions();
  for (int i = 1; i <= 6; ++i) six.AddSize(100 + i, 200 + i);
  // Six sizes overwrite entries 0–5 in place. Entries 6 and 7 keep width 7 and height 80 from the
  // first save.
  six.Save(Store());

  KxCorelDRAWDB db = FileContent();
  // Entry 0 now has width 101, entry 5 has height 206, and the file still holds 8 entries.
  ASSERT_EQ(db.sizelist_size(), 8);
  EXPECT_EQ(db.sizelist(0).width(), 101);
  EXPECT_EQ(db.sizelist(5).height(), 206);
  EXPECT_EQ(db.sizelist(6).width(), 7);
  EXPECT_EQ(db.sizelist(7).height(), 80);

  Options ten = SampleOptions();
  for (int i = 1; i <= 10; ++i) ten.AddSize(300 + i, 400 + i);
  // Ten sizes are more than the eight stored, so the list grows to 10, ending with width 310.
  ten.Save(Store());
  db = FileContent();
  ASSERT_EQ(db.sizelist_size(), 10);
  EXPECT_EQ(db.sizelist(9).width(), 310);
}

TEST_F(OptionsTest, ValuesOutsideTheEnumerationsKeepTheStoredOnes) {
  SampleOptions().Save(Store());
  Options odd = SampleOptions();
  odd.pdfVersion = 0;
  odd.bitmapCompression = 9;
  odd.colorMode = -1;
  // pdfVersion 0, bitmapCompression 9 and colorMode -1 are not accepted. Each field keeps the
  // value from the first save, and the file stays complete.
  odd.Save(Store());

  const KxCorelDRAWDB db = FileContent();
  EXPECT_TRUE(db.IsInitialized());
  EXPECT_EQ(db.pdfversion(), kxpPDFVerionX1a);
  EXPECT_EQ(db.bitmapcompression(), kxpBC_JPEG);
  EXPECT_EQ(db.colormode(), kxpColorMode_CMYK);
}

TEST_F(OptionsTest, FileCutShortGivesWhatParsedAndSchemaDefaults) {
  Options saved = SampleOptions();
  saved.AddSize(90, 54);
  saved.Save(Store());
  std::string bytes = ReadBytes(ConfigFile("coreldraw.db"));
  // Keep the first two lengths (9 bytes each) and a piece of the third.
  bytes.resize(22);
  WriteBytes(ConfigFile("coreldraw.db"), bytes);

  Options loaded;
  // These presets show which loaded fields are set from the file. pdfVersion 4 becomes -4, while
  // jpegQuality 100 survives.
  loaded.pdfVersion = 4;
  loaded.jpegQuality = 100;
  loaded.Load(Store());
  EXPECT_EQ(loaded.bleedWidth, 3);
  EXPECT_EQ(loaded.edgeFault, 0.5);
  // standardWidth was cut off, so it ends up 0.
  EXPECT_EQ(loaded.standardWidth, 0);
  // The truncated file has no pdfVersion, and the loaded value is -4 rather than the preset 4 or
  // the saved X1a (-3).
  EXPECT_EQ(loaded.pdfVersion, -4);
  EXPECT_EQ(loaded.jpegQuality, 100) << "the schema default 0 is no quality a dialog gives";
  EXPECT_TRUE(loaded.sizes.empty());
  ASSERT_FALSE(logger.warnLines.empty());
  EXPECT_EQ(logger.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");

  // Saving sets every option: the damaged file is copied aside (the newest
  // copy kept) and the options are written anew, then read back whole.
  WriteBytes(ConfigFile("coreldraw.db.damaged"), "an older damaged copy");
  ClearLog();
  Options again = SampleOptions();
  again.bleedWidth = 2;
  again.Save(Store());
  EXPECT_EQ(ReadBytes(ConfigFile("coreldraw.db.damaged")), bytes);
  // The save logs two warnings: it reads the damaged file, then reports the copy.
  ASSERT_EQ(logger.warnLines.size(), 2u);
  EXPECT_EQ(logger.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");
  EXPECT_EQ(logger.warnLines[1], "损坏的配置文件coreldraw.db已另存为coreldraw.db.damaged, 将写入新文件.");
  // Notes are taken, not peeked at: a second call returns none.
  const auto setAside = Store().TakeSettingsNotes();
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(setAside[0].name, "coreldraw.db");
  EXPECT_EQ(setAside[0].aside, "coreldraw.db.damaged");
  EXPECT_TRUE(setAside[0].copied);
  EXPECT_TRUE(Store().TakeSettingsNotes().empty()) << "told once";

  ClearLog();
  Options reread;
  reread.Load(Store());
  EXPECT_TRUE(logger.warnLines.empty());
  EXPECT_EQ(reread.bleedWidth, 2);
  // standardWidth comes back as the sample's 96, not the truncated file's 0, so the options were
  // written in full.
  EXPECT_EQ(reread.standardWidth, SampleOptions().standardWidth);
  again.Save(Store());
  // Saving over a file that parses leaves no note.
  EXPECT_TRUE(Store().TakeSettingsNotes().empty()) << "a sound file is rewritten in place";
}

TEST_F(OptionsTest, DamagedFileThatCannotBeCopiedAsideIsKept) {
  const std::string damaged = "\x0F\x0F\x0F";
  Store();  // makes the folder
  WriteBytes(ConfigFile("coreldraw.db"), damaged);
  // A folder where the copy would go: the copy fails.
  std::filesystem::create_directory(ConfigFile("coreldraw.db.damaged"));
  SampleOptions().Save(Store());
  // Because the copy could not be made, the damaged file is left as it was and the new options are
  // not written.
  EXPECT_EQ(ReadBytes(ConfigFile("coreldraw.db")), damaged);
  const auto setAside = Store().TakeSettingsNotes();
  ASSERT_EQ(setAside.size(), 1u);
  // The note records copied false, and the second warning says the file could not be set aside and
  // was not saved.
  EXPECT_FALSE(setAside[0].copied);
  ASSERT_EQ(logger.warnLines.size(), 2u);
  EXPECT_EQ(logger.warnLines[1], "损坏的配置文件coreldraw.db无法另存为coreldraw.db.damaged, 未保存.");
}

TEST_F(OptionsTest, ValuesNoDialogGivesKeepTheirDefaultsWithAWarning) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each case names one option, a setter that writes a single field of the stored message, and a
  // value the dialog does not give.
  struct Case {
    const char* option;
    void (*set)(KxCorelDRAWDB&, double);
    double value;
  };
  const Case cases[] = {
      {"BleedWidth", [](KxCorelDRAWDB& db, double v) { db.set_bleedwidth(v); }, nan},
      {"BleedWidth", [](KxCorelDRAWDB& db, double v) { db.set_bleedwidth(v); }, inf},
      {"BleedWidth", [](KxCorelDRAWDB& db, double v) { db.set_bleedwidth(v); }, 0.99},
      {"BleedWidth", [](KxCorelDRAWDB& db, double v) { db.set_bleedwidth(v); }, 16777200.01},
      {"EdgeFault", [](KxCorelDRAWDB& db, double v) { db.set_edgefault(v); }, 0.19},
      {"EdgeFault", [](KxCorelDRAWDB& db, double v) { db.set_edgefault(v); }, 1.01},
      {"StandardWidth", [](KxCorelDRAWDB& db, double v) { db.set_standardwidth(v); }, -inf},
      {"StandardHeight", [](KxCorelDRAWDB& db, double v) { db.set_standardheight(v); }, -1},
      {"JPEGQuality", [](KxCorelDRAWDB& db, double v) { db.set_jpegquality(int(v)); }, 101},
      {"ColorResolution", [](KxCorelDRAWDB& db, double v) { db.set_colorresolution(int(v)); }, 299},
      {"GrayResolution", [](KxCorelDRAWDB& db, double v) { db.set_grayresolution(int(v)); }, 1601},
      {"MonoResolution", [](KxCorelDRAWDB& db, double v) { db.set_monoresolution(int(v)); }, 1199},
      {"SizeList.Width", [](KxCorelDRAWDB& db, double v) { db.mutable_sizelist(0)->set_width(v); }, nan},
      {"SizeList.Height", [](KxCorelDRAWDB& db, double v) { db.mutable_sizelist(0)->set_height(v); }, 1e300},
      // Values of the enumerations that the settings dialog offers no entry for.
      {"PDFVersion", [](KxCorelDRAWDB& db, double v) { db.set_pdfversion(kxpPDFVerion(int(v))); }, kxpPDFVerion16},
      {"PDFVersion", [](KxCorelDRAWDB& db, double v) { db.set_pdfversion(kxpPDFVerion(int(v))); }, kxpPDFVerionX1},
      {"ColorMode", [](KxCorelDRAWDB& db, double v) { db.set_colormode(kxpColorMode(int(v))); }, kxpColorMode_RGB},
  };
  Options stored = SampleOptions();
  stored.AddSize(90, 54);
  // One quick size is stored so the SizeList cases have an entry 0 to patch.
  stored.Save(Store());
  const KxCorelDRAWDB good = FileContent();
  for (const Case& c : cases) {
    // Each case starts from the good message, changes one field and writes the bytes directly,
    // bypassing the store's checks.
    KxCorelDRAWDB db = good;
    c.set(db, c.value);
    WriteBytes(ConfigFile("coreldraw.db"), db.SerializeAsString());
    ClearLog();
    Options loaded;  // its own values stand for the facade's defaults
    loaded.bleedWidth = 1;
    loaded.edgeFault = 0.2;
    loaded.standardWidth = 7;
    loaded.standardHeight = 8;
    loaded.jpegQuality = 75;
    loaded.colorResolution = 300;
    loaded.grayResolution = 600;
    loaded.monoResolution = 1200;
    loaded.pdfVersion = 4;
    loaded.colorMode = 0;
    // Only the option named by the case is expected at its preset default. Every other option
    // keeps its sample value.
    Options expected = SampleOptions();
    expected.bleedWidth = std::string(c.option) == "BleedWidth" ? 1 : 3;
    expected.edgeFault = std::string(c.option) == "EdgeFault" ? 0.2 : 0.5;
    expected.standardWidth = std::string(c.option) == "StandardWidth" ? 7 : 96;
    expected.standardHeight = std::string(c.option) == "StandardHeight" ? 8 : 56;
    expected.jpegQuality = std::string(c.option) == "JPEGQuality" ? 75 : 90;
    expected.pdfVersion = std::string(c.option) == "PDFVersion" ? 4 : kxpPDFVerionX1a;
    expected.colorMode = std::string(c.option) == "ColorMode" ? 0 : kxpColorMode_CMYK;
    loaded.Load(Store());
    EXPECT_EQ(loaded.pdfVersion, expected.pdfVersion) << c.option;
    EXPECT_EQ(loaded.colorMode, expected.colorMode) << c.option;
    EXPECT_EQ(loaded.bleedWidth, expected.bleedWidth) << c.option;
    EXPECT_EQ(loaded.edgeFault, expected.edgeFault) << c.option;
    EXPECT_EQ(loaded.standardWidth, expected.standardWidth) << c.option;
    EXPECT_EQ(loaded.standardHeight, expected.standardHeight) << c.option;
    EXPECT_EQ(loaded.jpegQuality, expected.jpegQuality) << c.option;
    ASSERT_EQ(loaded.sizes.size(), 1u) << c.option;
    // A rejected width or height comes back as 0, but the size entry itself is kept, so the count
    // stays 1.
    EXPECT_EQ(loaded.sizes[0]->Width, std::string(c.option) == "SizeList.Width" ? 0 : 90) << c.option;
    EXPECT_EQ(loaded.sizes[0]->Height, std::string(c.option) == "SizeList.Height" ? 0 : 54) << c.option;
    // Exactly one warning is expected per case, and it names the rejected option.
    EXPECT_EQ(logger.warnLines, std::vector<std::string>{std::string("配置项") + c.option + "的值无效, 已使用默认值."});
    // Loading does not repair the file: its bytes stay as written.
    EXPECT_EQ(ReadBytes(ConfigFile("coreldraw.db")), db.SerializeAsString()) << "not rewritten";
  }
}

TEST_F(OptionsTest, QuickSizesPastTheLimitAreIgnored) {
  KxCorelDRAWDB db;
  Options sample = SampleOptions();
  sample.Save(Store());
  db = FileContent();
  // The sample was saved with no sizes, so the file ends up holding exactly these 200000 entries.
  // Widths cycle through 0..999.
  for (int i = 0; i < 200000; ++i) {
    QuickSize* size = db.add_sizelist();
    size->set_width(i % 1000);
    size->set_height(1);
  }
  WriteBytes(ConfigFile("coreldraw.db"), db.SerializeAsString());
  ClearLog();
  Options loaded;
  loaded.Load(Store());
  // Only the first 100 are loaded, so entry 99 has width 99.
  ASSERT_EQ(loaded.sizes.size(), 100u);
  EXPECT_EQ(loaded.sizes[99]->Width, 99);
  EXPECT_EQ(logger.warnLines, std::vector<std::string>{"配置文件中的快捷尺寸超过100个, 其余的已忽略."});
}

TEST_F(OptionsTest, EmptyFileIsLoggedButMayBeRewritten) {
  // The folder is created by hand because the file is written before Store() is first used.
  std::filesystem::create_directories(configFolder);
  WriteBytes(ConfigFile("coreldraw.db"), "");
  Options loaded;
  // An empty file is treated as damaged. pdfVersion becomes -4, as in the truncated case.
  loaded.Load(Store());
  EXPECT_EQ(loaded.pdfVersion, -4);
  ASSERT_FALSE(logger.warnLines.empty());
  EXPECT_EQ(logger.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");
  EXPECT_EQ(loaded.bleedWidth, 0) << "the schema's 0 is no bleed width: the default stays";

  // A full save over the empty file produces a complete message.
  SampleOptions().Save(Store());
  EXPECT_TRUE(FileContent().IsInitialized());
}

}  // namespace
