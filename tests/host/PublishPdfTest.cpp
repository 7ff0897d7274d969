// Document.PublishToPDF: page ranges, page sizes, document info, replacing an
// existing file, and failures that leave the old file as it was.
#include "HostTestSupport.h"
#include "RenderTestSupport.h"

#include "standin/Host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using rendertest::EnsureGuiApplication;
using rendertest::kPointTolerance;
using rendertest::MmToPt;
using rendertest::ReadPdfInfo;

// Five pages of distinct sizes, with a little content on each.
const char* kFivePages = R"({ "format": "kx-standin-document", "version": 1, "pages": [
  { "size": [100, 50], "layers": [ { "kind": "guides", "name": "辅助线" }, { "name": "图层 1", "shapes": [
    { "type": 1, "box": [10, 10, 90, 40], "fill": { "uniform": { "cmyk": [0, 100, 100, 0] } } },
    { "type": 6, "frame": [12, 20, 88, 38], "text": { "string": "正面 Front", "font": "Noto Sans CJK SC", "size": 12 } } ] } ] },
  { "size": [90, 54] }, { "size": [210, 297] }, { "size": [297, 210] }, { "size": [54, 90] } ] })";

// These are the page sizes of kFivePages in millimetres, in page order; the tests convert them
// with MmToPt before comparing them with the PDF.
const std::pair<double, double> kSizes[] = {{100, 50}, {90, 54}, {210, 297}, {297, 210}, {54, 90}};

// Each test gets a fresh temporary folder, host and five-page document, so files and the host's
// publish record never carry over between tests.
class PublishPdfTest : public ::testing::Test {
 protected:
  // This runs once, before any test, so that a GUI application exists before anything is published
  // or read back.
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The file name given here is what the PDF title is expected to be.
    doc = host.openJson(kFivePages, L"名片.cdr");
  }
  std::wstring PathOf(const QString& name) const { return dir.filePath(name).toStdWString(); }
  // Option numbers are one-based. A creator set through option 3 shows up as options[2] in the
  // publish record, and the page range, option 2, as options[1].
  void SetOption(LONG option, const std::wstring& text) const { doc.PDFSettings().SetOption(option, text); }
  static QByteArray Contents(const std::wstring& path) {
    QFile file(QString::fromStdWString(path));
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // the old contents instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Only kx::HostError is turned into its code. A publish that throws nothing gives S_OK, and any
  // other exception propagates.
  static HRESULT PublishError(const kxhost::Document& doc, const std::wstring& path) {
    try {
      doc.PublishToPDF(path);
    } catch (const kx::HostError& e) {
      return e.Error();
    }
    return S_OK;
  }

  QTemporaryDir dir;
  standin::Host host;
  kxhost::Document doc;
};

TEST_F(PublishPdfTest, AllPagesSizedLikeTheirPagesWithTitleAndCreator) {
  SetOption(3, L"KxCorelDRAW 印前");
  const std::wstring path = PathOf("全部.pdf");
  doc.PublishToPDF(path);

  const auto info = ReadPdfInfo(QString::fromStdWString(path));
  ASSERT_TRUE(info.ok);
  ASSERT_EQ(info.pages, 5);
  ASSERT_EQ(info.sizes.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(info.sizes[i].first, MmToPt(kSizes[i].first), kPointTolerance) << "page " << i + 1;
    EXPECT_NEAR(info.sizes[i].second, MmToPt(kSizes[i].second), kPointTolerance) << "page " << i + 1;
  }
  EXPECT_EQ(info.title, QStringLiteral("名片.cdr"));
  EXPECT_EQ(info.creator, QStringLiteral("KxCorelDRAW 印前"));

  // The host records one entry per publish that went through; the failure tests expect the record
  // to stay empty.
  const auto publishes = host.publishes();
  ASSERT_EQ(publishes.size(), 1u);
  EXPECT_EQ(publishes[0].path, path);
  EXPECT_EQ(publishes[0].pages, (std::vector<LONG>{1, 2, 3, 4, 5}));
  ASSERT_EQ(publishes[0].options.size(), 56u);
  EXPECT_TRUE(publishes[0].options[1].isEmpty());
  EXPECT_EQ(publishes[0].options[2].text(), L"KxCorelDRAW 印前");
}

// Blanks are ignored, ranges are inclusive, and repeats or overlaps are merged. The pages come out
// in document order, so " 5 , 2 - 3 " gives 2, 3, 5 and "2,2,1-2" gives 1, 2; an empty or
// all-blank range means every page.
TEST_F(PublishPdfTest, PageRangeChoosesPagesInDocumentOrderOnce) {
  struct Case {
    const wchar_t* range;
    std::vector<LONG> pages;
  } cases[] = {
      {L"", {1, 2, 3, 4, 5}},      {L"1", {1}},
      {L"1-3", {1, 2, 3}},         {L"3,5", {3, 5}},
      {L" 5 , 2 - 3 ", {2, 3, 5}}, {L" \t", {1, 2, 3, 4, 5}},
      {L"2,2,1-2", {1, 2}},        {L"4-4", {4}},
  };
  // The counter gives each case its own output file, so no case reads an earlier case's PDF.
  int n = 0;
  for (const Case& c : cases) {
    SetOption(2, c.range);
    const std::wstring path = PathOf(QString("range%1.pdf").arg(++n));
    doc.PublishToPDF(path);
    EXPECT_EQ(host.publishes().back().pages, c.pages) << QString::fromWCharArray(c.range).toStdString();
    const auto info = ReadPdfInfo(QString::fromStdWString(path));
    ASSERT_EQ(info.pages, static_cast<int>(c.pages.size()));
    for (size_t i = 0; i < c.pages.size(); ++i)
      EXPECT_NEAR(info.sizes[i].first, MmToPt(kSizes[c.pages[i] - 1].first), kPointTolerance);
  }
}

TEST_F(PublishPdfTest, MalformedOrOutOfRangePageRangeWritesNothing) {
  // The refused ranges are zero, a page past 5, a reversed range, non-numbers, empty items, other
  // separators, extra dashes and a number too large for LONG.
  const wchar_t* bad[] = {L"0",  L"6",     L"1-6", L"3-1", L"a",   L"1,,2", L"1-",
                          L"-2", L"1-2-3", L"2.5", L",",   L"1;2", L"1 2",  L"99999999999"};
  const std::wstring path = PathOf("old.pdf");
  {
    QFile old(QString::fromStdWString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  for (const wchar_t* range : bad) {
    SetOption(2, range);
    EXPECT_EQ(PublishError(doc, path), E_INVALIDARG) << QString::fromWCharArray(range).toStdString();
    // The range is refused whether or not the target exists, so a new path must stay absent too.
    EXPECT_EQ(PublishError(doc, PathOf("new.pdf")), E_INVALIDARG);
  }
  // Every refusal came before the target was touched.
  EXPECT_EQ(Contents(path), QByteArray("old contents"));
  EXPECT_FALSE(QFile::exists(QString::fromStdWString(PathOf("new.pdf"))));
  EXPECT_TRUE(host.publishes().empty());
}

TEST_F(PublishPdfTest, APagePastThePixelLimitWritesNothing) {
  kxhost::Document huge = host.openJson(
      R"({"format": "kx-standin-document", "version": 1, "pages": [ { "size": [90, 54] }, { "size": [10000, 10000] } ] })");
  const std::wstring path = PathOf("huge.pdf");
  try {
    huge.PublishToPDF(path);
    ADD_FAILURE() << "a 10 x 10 m page was published";
  } catch (const kx::HostError& e) {
    EXPECT_EQ(e.Error(), E_INVALIDARG);
    // The size check names the page and its size in millimetres.
    EXPECT_NE(e.Description().find(L"page 2 is 10000 x 10000 mm: at 1200 dpi"), std::wstring::npos);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdWString(path)));
  // Only the pages chosen are checked, so limiting the range to page 1 lets the same document
  // publish.
  huge.PDFSettings().SetOption(2, std::wstring(L"1"));  // the small page alone is fine
  huge.PublishToPDF(path);
  EXPECT_TRUE(QFile::exists(QString::fromStdWString(path)));
}

TEST_F(PublishPdfTest, ExistingFileIsReplaced) {
  const std::wstring path = PathOf("out.pdf");
  {
    QFile old(QString::fromStdWString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  SetOption(2, L"2");
  doc.PublishToPDF(path);
  // The range "2" leaves one page, and the old bytes are gone.
  EXPECT_TRUE(Contents(path).startsWith("%PDF-"));
  EXPECT_EQ(ReadPdfInfo(QString::fromStdWString(path)).pages, 1);
}

TEST_F(PublishPdfTest, MissingFolderIsAccessDenied) {
  // A missing parent folder and an empty path both give E_ACCESSDENIED.
  EXPECT_EQ(PublishError(doc, PathOf("missing/out.pdf")), E_ACCESSDENIED);
  EXPECT_EQ(PublishError(doc, L""), E_ACCESSDENIED);
  EXPECT_TRUE(host.publishes().empty());
}

TEST_F(PublishPdfTest, FailedWriteLeavesTheOldFileAsItWas) {
  // A file-size limit makes the write fail part-way (as a full disk would),
  // whatever the user's rights.
  const std::wstring path = PathOf("out.pdf");
  {
    QFile old(QString::fromStdWString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  // The limit is 200 bytes, and the call's result comes back as an HRESULT.
  const HRESULT hr = hosttest::WithFileSizeLimit(200, [&] { doc.PublishToPDF(path); });

  EXPECT_EQ(hr, static_cast<HRESULT>(0x800700DFL)) << "reported as the size limit it is";
  EXPECT_EQ(Contents(path), QByteArray("old contents"));
  // The listing includes hidden files, so any leftover temporary file would show up next to
  // out.pdf.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"}) << "no temporary file left";
}

// Read-only is read-only for the superuser too, as on Windows; a link to
// such a file is no way round it.
TEST_F(PublishPdfTest, ReadOnlyFileIsAccessDeniedAndKeptAsItWas) {
  const std::wstring path = PathOf("out.pdf");
  {
    QFile old(QString::fromStdWString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  // All write bits are cleared, and the link's target is relative, naming the file in the same
  // folder.
  QFile::setPermissions(QString::fromStdWString(path), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  ASSERT_TRUE(QFile::link("out.pdf", dir.filePath("link.pdf")));
  for (const std::wstring& target : {path, PathOf("link.pdf")}) {
    std::wstring description;
    EXPECT_EQ(hosttest::ErrorOf([&] { doc.PublishToPDF(target); }, &description), E_ACCESSDENIED);
    // The message names the target as given, so the link path appears rather than the file it
    // points to.
    EXPECT_NE(description.find(target + L": the file cannot be written: it is read-only"), std::wstring::npos)
        << QString::fromStdWString(description).toStdString();
  }
  EXPECT_EQ(Contents(path), QByteArray("old contents"));
  // The link must still be a link: publishing did not replace it with a regular file.
  EXPECT_TRUE(QFileInfo(dir.filePath("link.pdf")).isSymLink());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            (QStringList{"link.pdf", "out.pdf"}));
  EXPECT_TRUE(host.publishes().empty());
}

// The target is judged before any page is drawn: a page too large to draw
// is not what a refused target reports.
TEST_F(PublishPdfTest, ARefusedTargetIsFoundBeforeAnyPage) {
  kxhost::Document huge =
      host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [ { "size": [10000, 10000] } ] })");
  const std::wstring path = PathOf("out.pdf");
  {
    QFile old(QString::fromStdWString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  // The three targets are an owner-read-only file, a directory named like a PDF, and a path in a
  // missing folder. Each must fail as an unwritable target, not with the page-size error this
  // document would otherwise give.
  QFile::setPermissions(QString::fromStdWString(path), QFile::ReadOwner);
  QDir().mkdir(dir.filePath("folder.pdf"));
  for (const std::wstring& target : {path, PathOf("folder.pdf"), PathOf("missing/out.pdf")}) {
    std::wstring description;
    EXPECT_EQ(hosttest::ErrorOf([&] { huge.PublishToPDF(target); }, &description), E_ACCESSDENIED);
    EXPECT_NE(description.find(target + L": the file cannot be written: "), std::wstring::npos)
        << QString::fromStdWString(description).toStdString();
  }
  EXPECT_EQ(Contents(path), QByteArray("old contents"));
  EXPECT_TRUE(host.publishes().empty());
}

TEST_F(PublishPdfTest, ReadOnlyFolderIsAccessDeniedAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  const std::wstring path = PathOf("out.pdf");
  {
    QFile old(QString::fromStdWString(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  // Removing write access to the folder keeps a new entry from being created there, even though
  // the file itself stays writable.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const HRESULT hr = PublishError(doc, path);
  // Permissions are restored before any expectation, so the temporary folder can still be removed
  // when the test ends even if a check fails.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(hr, E_ACCESSDENIED);
  EXPECT_EQ(Contents(path), QByteArray("old contents"));
}

}  // namespace
