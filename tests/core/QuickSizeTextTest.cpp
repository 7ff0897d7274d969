#include <KxQuickSizeText.h>

#include <gtest/gtest.h>

#include <clocale>

TEST(QuickSizeText, CaptionsOfTheDefaultSizes) {
  const double sizes[6][2] = {{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}};
  const wchar_t* captions[6] = {L"92x56", L"143.5x212", L"212x287", L"287x212", L"424x287", L"574x424"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(KxQuickSizeCaption(sizes[i][0], sizes[i][1]), captions[i]);
  EXPECT_EQ(KxFormatG(1.0 / 3), "0.333333");
  EXPECT_EQ(KxFormatG(1234567), "1.23457e+06");
}

TEST(QuickSizeText, CaptionIgnoresTheLocale) {
  // A locale with a decimal comma, as Qt's application sets from the user's.
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      chosen = name;
      break;
    }
  }
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(KxQuickSizeCaption(143.5, 212), L"143.5x212");
  std::setlocale(LC_NUMERIC, "C");
}

TEST(QuickSizeText, CommandIdentifiers) {
  EXPECT_EQ(KxQuickSizeCommandId(3), L"Size3");
  EXPECT_EQ(KxQuickSizeNumber(L"Size3", 6), 3);
  EXPECT_EQ(KxQuickSizeNumber(L"Size7", 6), 0);
  EXPECT_EQ(KxQuickSizeNumber(L"size3", 6), 0);
  EXPECT_EQ(KxQuickSizeNumber(L"Size03", 6), 0);
}
