// The options with their quick sizes in "coreldraw.db".
#include "ConfigTestFixture.h"
#include "KxQuickSize.h"
#include "ZaRovavoz/KxCorelDRAWDB.pb.h"

#include <filesystem>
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
    std::vector<KxQuickSize*> sizes;

    ~Options()
    {
        for (KxQuickSize* size : sizes)
            delete size;
    }
    void AddSize(double width, double height) { sizes.push_back(new KxQuickSize{width, height}); }

    void Load(KxLocalConfig& store)
    {
        store.LoadOptions(&bleedWidth, &edgeFault, &finalWidth, &finalHeight, &standardWidth, &standardHeight,
                          &isDefautPath, &defautPath, &isOutputPDF, &isCountSuffix, &isCloseBySave,
                          &isAutoGroupOpen, &isAutoNoBorder, &pdfVersion, &bitmapCompression, &jpegQuality,
                          &colorResolution, &grayResolution, &monoResolution, &colorMode, &isEmbedIccFile,
                          &sizes);
    }
    void Save(KxLocalConfig& store) const
    {
        store.SaveOptions(&bleedWidth, &edgeFault, &finalWidth, &finalHeight, &standardWidth, &standardHeight,
                          &isDefautPath, &defautPath, &isOutputPDF, &isCountSuffix, &isCloseBySave,
                          &isAutoGroupOpen, &isAutoNoBorder, &pdfVersion, &bitmapCompression, &jpegQuality,
                          &colorResolution, &grayResolution, &monoResolution, &colorMode, &isEmbedIccFile,
                          sizes);
    }
};

Options SampleOptions()
{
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

class OptionsTest : public ConfigTest
{
protected:
    KxCorelDRAWDB FileContent()
    {
        KxCorelDRAWDB db;
        EXPECT_TRUE(db.ParsePartialFromString(ReadBytes(ConfigFile("coreldraw.db"))));
        return db;
    }
};

TEST_F(OptionsTest, OptionsComeBackExceptTheFinishedSize)
{
    Options saved = SampleOptions();
    saved.AddSize(90, 54);
    saved.AddSize(210, 297);
    saved.Save(Store());

    const KxCorelDRAWDB db = FileContent();
    EXPECT_TRUE(db.IsInitialized());
    EXPECT_EQ(db.finalwidth(), 90);
    EXPECT_EQ(db.finalheight(), 50);
    EXPECT_EQ(db.defautpath(), "D:/\xE8\xAE\xA2\xE5\x8D\x95/2024");

    Options loaded;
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
    EXPECT_TRUE(owner.warnLines.empty());
}

TEST_F(OptionsTest, QuickSizesOverwriteInPlaceAndAppendKeepingTheRest)
{
    Options eight = SampleOptions();
    for (int i = 1; i <= 8; ++i)
        eight.AddSize(i, i * 10);
    eight.Save(Store());

    Options six = SampleOptions();
    for (int i = 1; i <= 6; ++i)
        six.AddSize(100 + i, 200 + i);
    six.Save(Store());

    KxCorelDRAWDB db = FileContent();
    ASSERT_EQ(db.sizelist_size(), 8);
    EXPECT_EQ(db.sizelist(0).width(), 101);
    EXPECT_EQ(db.sizelist(5).height(), 206);
    EXPECT_EQ(db.sizelist(6).width(), 7);
    EXPECT_EQ(db.sizelist(7).height(), 80);

    Options ten = SampleOptions();
    for (int i = 1; i <= 10; ++i)
        ten.AddSize(300 + i, 400 + i);
    ten.Save(Store());
    db = FileContent();
    ASSERT_EQ(db.sizelist_size(), 10);
    EXPECT_EQ(db.sizelist(9).width(), 310);
}

TEST_F(OptionsTest, ValuesOutsideTheEnumerationsKeepTheStoredOnes)
{
    SampleOptions().Save(Store());
    Options odd = SampleOptions();
    odd.pdfVersion = 0;
    odd.bitmapCompression = 9;
    odd.colorMode = -1;
    odd.Save(Store());

    const KxCorelDRAWDB db = FileContent();
    EXPECT_TRUE(db.IsInitialized());
    EXPECT_EQ(db.pdfversion(), kxpPDFVerionX1a);
    EXPECT_EQ(db.bitmapcompression(), kxpBC_JPEG);
    EXPECT_EQ(db.colormode(), kxpColorMode_CMYK);
}

TEST_F(OptionsTest, FileCutShortGivesWhatParsedAndSchemaDefaults)
{
    Options saved = SampleOptions();
    saved.AddSize(90, 54);
    saved.Save(Store());
    std::string bytes = ReadBytes(ConfigFile("coreldraw.db"));
    // Keep the first two lengths (9 bytes each) and a piece of the third.
    bytes.resize(22);
    WriteBytes(ConfigFile("coreldraw.db"), bytes);

    Options loaded;
    loaded.pdfVersion = 4;
    loaded.jpegQuality = 100;
    loaded.Load(Store());
    EXPECT_EQ(loaded.bleedWidth, 3);
    EXPECT_EQ(loaded.edgeFault, 0.5);
    EXPECT_EQ(loaded.standardWidth, 0);
    EXPECT_EQ(loaded.pdfVersion, -4);
    EXPECT_EQ(loaded.jpegQuality, 0);
    EXPECT_TRUE(loaded.sizes.empty());
    ASSERT_EQ(owner.warnLines.size(), 1u);
    EXPECT_EQ(owner.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");

    // The damaged file is kept rather than replaced by a rewrite.
    ClearLog();
    SampleOptions().Save(Store());
    EXPECT_EQ(ReadBytes(ConfigFile("coreldraw.db")), bytes);
    ASSERT_EQ(owner.warnLines.size(), 1u);
    EXPECT_EQ(owner.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");
}

TEST_F(OptionsTest, EmptyFileIsLoggedButMayBeRewritten)
{
    std::filesystem::create_directories(configFolder);
    WriteBytes(ConfigFile("coreldraw.db"), "");
    Options loaded;
    loaded.Load(Store());
    EXPECT_EQ(loaded.pdfVersion, -4);
    EXPECT_EQ(owner.warnLines.size(), 1u);

    SampleOptions().Save(Store());
    EXPECT_TRUE(FileContent().IsInitialized());
}

}  // namespace
