/*
 * Checks the text helpers behind the quick-size commands: captions written as width x height in %g
 * style whatever the process locale, the command id formed as Size followed by a number, and the
 * reverse parse that accepts only that exact form up to a given count.
 */
#include <KxQuickSizeText.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

// The %g style keeps six significant digits and drops trailing zeros: 1/3 gives 0.333333, and
// 1234567 switches to exponent form as 1.23457e+06.
TEST(QuickSizeText, CaptionsOfTheDefaultSizes) {
  const double sizes[6][2] = {{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}};
  const wchar_t* captions[6] = {L"92x56", L"143.5x212", L"212x287", L"287x212", L"424x287", L"574x424"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(KxQuickSizeCaption(sizes[i][0], sizes[i][1]), captions[i]);
  EXPECT_EQ(KxFormatG(1.0 / 3), "0.333333");
  EXPECT_EQ(KxFormatG(1234567), "1.23457e+06");
}

// Builds a locale into a temporary folder, points LOCPATH at it and sets LC_NUMERIC, then proves
// snprintf now writes 143,5 before requiring the caption to keep the dot. Status -1, an abnormal
// exit or exit code 127 skips the test.
TEST(QuickSizeText, CaptionIgnoresTheLocale) {
  // A locale with a decimal comma, as Qt's application sets from the user's;
  // built here, since the image carries none.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) GTEST_SKIP() << "localedef is missing";
  ASSERT_EQ(WEXITSTATUS(status), 0) << command;
  // Puts back the C numeric locale and clears LOCPATH on every exit path, failed assertions
  // included.
  struct Restore {
    ~Restore() {
      std::setlocale(LC_NUMERIC, "C");
      unsetenv("LOCPATH");
    }
  } restore;
  setenv("LOCPATH", folder.c_str(), 1);
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
  char probe[16];
  std::snprintf(probe, sizeof probe, "%g", 143.5);
  EXPECT_STREQ(probe, "143,5") << "the locale must take effect for the check to mean anything";
  EXPECT_EQ(KxQuickSizeCaption(143.5, 212), L"143.5x212");
}

// The parse returns 0 for a number past the count (7 over 6), a lowercase prefix and a leading
// zero.
TEST(QuickSizeText, CommandIdentifiers) {
  EXPECT_EQ(KxQuickSizeCommandId(3), L"Size3");
  EXPECT_EQ(KxQuickSizeNumber(L"Size3", 6), 3);
  EXPECT_EQ(KxQuickSizeNumber(L"Size7", 6), 0);
  EXPECT_EQ(KxQuickSizeNumber(L"size3", 6), 0);
  EXPECT_EQ(KxQuickSizeNumber(L"Size03", 6), 0);
}
