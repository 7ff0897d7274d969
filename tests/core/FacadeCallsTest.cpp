// The core reaches three facade operations through forwarding shims until
// the facade has them. These tests make sure the shims forward once an
// operation exists, and fail (instead of staying silent) if the facade gains
// one under a name the core's call does not match.
#include <KxFacadeCalls.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A facade that has all three operations.
struct FullUI {
  std::vector<std::wstring> calls;
  void HidePreflightWindow() { calls.push_back(L"HidePreflightWindow"); }
  void OnDocumentClosed(const wchar_t* name) { calls.push_back(std::wstring(L"OnDocumentClosed ") + name); }
  int ShowOptionsDialog(HWND) {
    calls.push_back(L"ShowOptionsDialog");
    return 1;
  }
};
struct EmptyUI {};

// The facade names the operation at all.
template <class UI, class = void>
struct NamesHidePreflightWindow : std::false_type {};
template <class UI>
struct NamesHidePreflightWindow<UI, std::void_t<decltype(&UI::HidePreflightWindow)>> : std::true_type {};
template <class UI, class = void>
struct NamesOnDocumentClosed : std::false_type {};
template <class UI>
struct NamesOnDocumentClosed<UI, std::void_t<decltype(&UI::OnDocumentClosed)>> : std::true_type {};
template <class UI, class = void>
struct NamesShowOptionsDialog : std::false_type {};
template <class UI>
struct NamesShowOptionsDialog<UI, std::void_t<decltype(&UI::ShowOptionsDialog)>> : std::true_type {};

// The core's calls, as the shims make them, compile against the facade.
template <class UI, class = void>
struct TakesHidePreflightWindow : std::false_type {};
template <class UI>
struct TakesHidePreflightWindow<UI, std::void_t<decltype(std::declval<UI&>().HidePreflightWindow())>>
    : std::true_type {};
template <class UI, class = void>
struct TakesOnDocumentClosed : std::false_type {};
template <class UI>
struct TakesOnDocumentClosed<UI, std::void_t<decltype(std::declval<UI&>().OnDocumentClosed(L""))>>
    : std::true_type {};
template <class UI, class = void>
struct TakesShowOptionsDialog : std::false_type {};
template <class UI>
struct TakesShowOptionsDialog<UI, std::void_t<decltype(int(std::declval<UI&>().ShowOptionsDialog(nullptr)))>>
    : std::true_type {};

}  // namespace

TEST(FacadeCalls, ForwardWhenTheOperationExists) {
  FullUI full;
  kxfacade::HidePreflightWindow(&full, 0);
  kxfacade::OnDocumentClosed(&full, L"a.cdr", 0);
  EXPECT_EQ(kxfacade::ShowOptionsDialog(&full, 0), 1);
  EXPECT_EQ(full.calls,
            (std::vector<std::wstring>{L"HidePreflightWindow", L"OnDocumentClosed a.cdr", L"ShowOptionsDialog"}));

  EmptyUI empty;
  kxfacade::HidePreflightWindow(&empty, 0);
  kxfacade::OnDocumentClosed(&empty, L"a.cdr", 0);
  EXPECT_EQ(kxfacade::ShowOptionsDialog(&empty, 0), 2) << "an absent dialog is never confirmed";
}

TEST(FacadeCalls, HidePreflightWindowMatchesTheFacade) {
  if (!NamesHidePreflightWindow<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks HidePreflightWindow";
  EXPECT_TRUE(TakesHidePreflightWindow<IKxCorelDRAWUI>::value) << "window deactivation would do nothing";
}

TEST(FacadeCalls, OnDocumentClosedMatchesTheFacade) {
  if (!NamesOnDocumentClosed<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks OnDocumentClosed";
  EXPECT_TRUE(TakesOnDocumentClosed<IKxCorelDRAWUI>::value) << "closing a document would do nothing";
}

TEST(FacadeCalls, ShowOptionsDialogMatchesTheFacade) {
  if (!NamesShowOptionsDialog<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks ShowOptionsDialog";
  EXPECT_TRUE(TakesShowOptionsDialog<IKxCorelDRAWUI>::value) << "the settings button would do nothing";
}
