// The PDF options set for the user's export and for the bill: their order,
// their values and the build's tail.
#include "ActionTestSupport.h"
#include "SaveTestSupport.h"

#include <save/KxPdfSettings.h>

namespace {

// "option=value" of every PDF option set, in order.
std::vector<std::string> OptionJournal(standin::Host& host) {
  // Collects the arguments of each journal entry named "PDFSettings.Option=" and converts them to
  // UTF-8. The fixture clears the journal first, so the list holds only the sets made by the call
  // under test.
  std::vector<std::string> sets;
  for (const auto& entry : host.journal().byName("PDFSettings.Option=")) sets.push_back(Utf8(entry.arguments));
  return sets;
}

std::vector<int> Order(const std::vector<std::string>& sets) {
  std::vector<int> order;
  // std::stoi reads the leading digits and stops at the comma, so "19, 300" gives 19. A set that
  // does not start with a number would throw.
  for (const std::string& set : sets) order.push_back(std::stoi(set));
  return order;
}

// Takes the first set whose option number matches and returns the text after ", ". For example,
// "19, 300" gives "300". When no set matches it returns "<unset>", so a test can check that an
// option was never set.
std::string ValueOf(const std::vector<std::string>& sets, int option) {
  for (const std::string& set : sets)
    if (std::stoi(set) == option) return set.substr(set.find(", ") + 2);
  return "<unset>";
}

class PdfOptionsTest : public ActionTest {
 protected:
  PdfOptionsTest() { Open(PageJson("")); }
  std::vector<std::string> ExportJournal(const KxPdfOptions& options, bool x6) {
    // Clearing the journal keeps sets from opening the document, or from an earlier export in the
    // same test, out of the returned list.
    host.journal().clear();
    KxSetExportPdfOptions(document, options, x6);
    return OptionJournal(host);
  }
};

// The order is not ascending: 29, 53, 54, 33, 6, 7, 46, 19, 21 and 20 come after 52. The tail that
// depends on the build is not part of this list.
const std::vector<int> kUserOrder = {1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 22,
                                     23, 24, 25, 26, 27, 28, 30, 31, 32, 34, 35, 36, 37, 38, 39, 40, 41,
                                     43, 47, 48, 49, 50, 51, 52, 29, 53, 54, 33, 6,  7,  46, 19, 21, 20};

// The order is taken by value, so each call appends its tail to a copy and kUserOrder stays
// unchanged.
std::vector<int> Plus(std::vector<int> order, std::initializer_list<int> tail) {
  order.insert(order.end(), tail);
  return order;
}

TEST_F(PdfOptionsTest, UserPresetIsSetInTheHostsOrderWithEachBuildsTail) {
  const KxPdfOptions preset;  // version 1.4, JPEG, quality 100
  // The tail depends on the x6 flag: true appends 44, 45, 55, 56; false appends 42, 44, 45.
  EXPECT_EQ(Order(ExportJournal(preset, true)), Plus(kUserOrder, {44, 45, 55, 56}));
  EXPECT_EQ(Order(ExportJournal(preset, false)), Plus(kUserOrder, {42, 44, 45}));
}

TEST_F(PdfOptionsTest, UserPresetValues) {
  KxPdfOptions preset;
  preset.colorResolution = 300;
  preset.grayResolution = 250;
  preset.monoResolution = 1200;
  auto sets = ExportJournal(preset, true);
  EXPECT_EQ(ValueOf(sets, 2), "\"1\"");  // one page
  EXPECT_EQ(ValueOf(sets, 3), "\"Tulvane\"");
  EXPECT_EQ(ValueOf(sets, 31), "256");
  // The three resolutions go to options 19, 21 and 20 in that order, the same order they are set
  // in.
  EXPECT_EQ(ValueOf(sets, 19), "300");
  EXPECT_EQ(ValueOf(sets, 21), "250");
  EXPECT_EQ(ValueOf(sets, 20), "1200");
  EXPECT_EQ(ValueOf(sets, 45), "-1");
  EXPECT_EQ(ValueOf(sets, 56), "95");
  // Option 42 is only part of the x6 == false tail, so with x6 true it is never set.
  EXPECT_EQ(ValueOf(sets, 42), "<unset>");
  // X4: ICC embedding as a host boolean, no document text chain.
  preset.isEmbedIccFile = false;
  // With x6 false, option 42 follows isEmbedIccFile: false gives "0" here and true gives "-1"
  // below.
  EXPECT_EQ(ValueOf(ExportJournal(preset, false), 42), "0");
  preset.isEmbedIccFile = true;
  host.journal().clear();
  KxSetExportPdfOptions(document, preset, false);
  EXPECT_EQ(ValueOf(OptionJournal(host), 42), "-1");
  // No "DocumentComponent.Name" entry may appear in the journal while the ICC choice is made.
  EXPECT_EQ(host.journal().count("DocumentComponent.Name"), 0);
}

TEST_F(PdfOptionsTest, JpegQualityVersionAndCompressionMapping) {
  struct Row {
    int quality, version, compression;
    const char *option7, *option46, *option33, *option6;
  };
  // The expected option 7 values equal quality × 255 / 100 in integer division: 80 gives 204, 1
  // gives 2 and 50 gives 127. Option 46 repeats the quality as given.
  const Row rows[] = {
      {80, 7, 2, "204", "80", "8", "3"},              // 1.7; ZIP and JPEG swap places
      {100, -1, 3, "255", "100", "7", "2"},           // PDF/A-1b; JPEG
      {1, 6, 0, "2", "1", "<unset>", "0"},            // 1.6 keeps the host's version
      {50, 8, 9, "127", "50", "<unset>", "<unset>"},  // Acrobat 9 and an unknown compression
  };
  for (const Row& row : rows) {
    KxPdfOptions preset;
    preset.jpegQuality = row.quality;
    preset.pdfVersion = row.version;
    preset.bitmapCompression = row.compression;
    auto sets = ExportJournal(preset, true);
    EXPECT_EQ(ValueOf(sets, 7), row.option7) << row.quality;
    EXPECT_EQ(ValueOf(sets, 46), row.option46) << row.quality;
    EXPECT_EQ(ValueOf(sets, 33), row.option33) << row.version;
    EXPECT_EQ(ValueOf(sets, 6), row.option6) << row.compression;
  }
}

TEST_F(PdfOptionsTest, PageRangeCoversEveryPage) {
  document.AddPages(2);
  // The fixture's document has one page, and adding two makes three, so the range covers "1-3".
  EXPECT_EQ(ValueOf(ExportJournal(KxPdfOptions(), true), 2), "\"1-3\"");
}

TEST_F(PdfOptionsTest, BillPresetOrderAndValues) {
  // Unlike the user order, the bill order sets 6 and 7 right after 3. It leaves out 4, 5, 29, 42,
  // 44, 45 and 53, and ends with 54 before the tail.
  std::vector<int> order = {1, 2, 3, 6, 7};
  for (int o = 8; o <= 18; ++o) order.push_back(o);
  order.insert(order.end(), {19, 21, 20});
  for (int o = 22; o <= 28; ++o) order.push_back(o);
  for (int o = 30; o <= 41; ++o) order.push_back(o);
  for (int o = 43; o <= 52; ++o) order.push_back(o);
  order.push_back(54);
  host.journal().clear();
  // The page list is passed through unchanged and quoted as option 2. The flag picks the tail: 55,
  // 56 when true, 42 when false.
  KxSetOrderSheetPdfOptions(document, L"3,5", true);
  auto sets = OptionJournal(host);
  EXPECT_EQ(Order(sets), Plus(order, {55, 56}));
  EXPECT_EQ(ValueOf(sets, 2), "\"3,5\"");
  EXPECT_EQ(ValueOf(sets, 3), "\"RaDiza\"");
  EXPECT_EQ(ValueOf(sets, 33), "6");
  EXPECT_EQ(ValueOf(sets, 35), "31750");
  EXPECT_EQ(ValueOf(sets, 20), "300");
  host.journal().clear();
  KxSetOrderSheetPdfOptions(document, L"2", false);
  EXPECT_EQ(Order(OptionJournal(host)), Plus(order, {42}));
}

}  // namespace
