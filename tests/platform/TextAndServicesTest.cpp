#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "kxplatform/Clock.h"
#include "kxplatform/ComBase.h"
#include "kxplatform/ConsoleRecord.h"
#include "kxplatform/InputState.h"

namespace {

std::wstring ToWide(UINT cp, const std::string& s) {
  // The length is passed explicitly, so no terminator is counted and n is exactly the character
  // count.
  int n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string ToNarrow(UINT cp, const std::wstring& w, BOOL* usedDefault = nullptr) {
  // With -1 the count includes the terminator, which pop_back then removes. usedDefault reports
  // whether some character had no mapping.
  int n = WideCharToMultiByte(cp, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(cp, 0, w.c_str(), -1, s.data(), n, nullptr, usedDefault);
  s.pop_back();  // the terminator
  return s;
}

// CP_ACP behaves as UTF-8, while 936 uses a real table. An emoji outside 936 becomes a single '?'
// and sets usedDefault, and an invalid UTF-8 byte becomes U+FFFD.
TEST(CodePages, AnsiIsUtf8AndGbkIsReal) {
  EXPECT_EQ(ToWide(CP_ACP, "自动出血"), L"自动出血");
  EXPECT_EQ(ToNarrow(CP_UTF8, L"自动出血"), "自动出血");
  const std::string gbk = "\xD7\xD4\xB6\xAF";  // 自动
  EXPECT_EQ(ToWide(936, gbk), L"自动");
  EXPECT_EQ(ToNarrow(936, L"自动"), gbk);
  BOOL usedDefault = FALSE;
  EXPECT_EQ(ToNarrow(936, L"a\U0001F600b", &usedDefault), "a?b");
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ(ToWide(CP_UTF8, "a\xFF"), L"a\uFFFD");
  wchar_t small[2];
  // "abc" with -1 needs four characters, so two fails with ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ErrorTexts, FormatMessageAndHostErrorAgree) {
  LPWSTR text = nullptr;
  // E_FAIL's system text ends in CRLF. HostError gives known codes without it and others as
  // "Unknown error 0x" plus eight hex digits. FormatMessageA has no text for that code and returns
  // 0.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(E_FAIL), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::wstring(text), L"Unspecified error\r\n");
  LocalFree(text);
  EXPECT_EQ(kx::HostError(E_POINTER).ErrorMessage(), L"Invalid pointer");
  EXPECT_EQ(kx::HostError(static_cast<HRESULT>(0x80041234)).ErrorMessage(), L"Unknown error 0x80041234");
  char buf[8];
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x80041234, 0, buf, sizeof buf, nullptr), 0u);
}

TEST(Services, ClockKeysAndConsoleAreWhatTestsSet) {
  // A leap day, from which the weekday is derived. Clearing right after the read keeps the fixed
  // time from other tests even if a check fails.
  kx::test::SetLocalTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
  SYSTEMTIME st;
  GetLocalTime(&st);
  kx::test::ClearLocalTime();
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 2);
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wDayOfWeek, 4);  // Thursday
  EXPECT_EQ(st.wSecond, 58);

  kx::test::SetKeyDown(VK_CONTROL, true);
  // A held key shows in bit 0x8000.
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  kx::test::ResetKeys();
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);

  // After the reset there is no console, so attribute calls fail and only the first AllocConsole
  // succeeds. The console's window calls must change its recorded size, topmost style, system menu
  // and minimized state, and the record keeps the title and each attribute set.
  kx::test::ResetConsole();
  EXPECT_FALSE(SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), FOREGROUND_RED)) << "no console yet";
  ASSERT_TRUE(AllocConsole());
  EXPECT_FALSE(AllocConsole());
  SetConsoleTitleW(L"CorelDRAW X6 - Tulvane调试器");
  HWND console = GetConsoleWindow();
  SetWindowPos(console, HWND_TOPMOST, 900, 890, 993, 150, 0);
  SetWindowLongPtrW(console, GWL_STYLE, GetWindowLongPtrW(console, GWL_STYLE) & ~WS_SYSMENU);
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), FOREGROUND_INTENSITY | FOREGROUND_RED);
  ShowWindow(console, SW_MINIMIZE);
  kx::test::ConsoleRecord record = kx::test::Console();
  EXPECT_EQ(record.title, L"CorelDRAW X6 - Tulvane调试器");
  EXPECT_EQ(record.textAttributes, std::vector<WORD>{FOREGROUND_INTENSITY | FOREGROUND_RED});
  RECT r;
  GetWindowRect(console, &r);
  EXPECT_EQ(r.bottom - r.top, 150);
  EXPECT_TRUE(GetWindowLongPtrW(console, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongPtrW(console, GWL_STYLE) & WS_SYSMENU);
  EXPECT_TRUE(IsIconic(console));
  kx::test::ResetConsole();
}

}  // namespace
