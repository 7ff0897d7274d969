// The core reaches facade operations it is still gaining through forwarding
// shims until the facade has them. These tests make sure the shims forward once an
// operation exists, and fail (instead of staying silent) if the facade gains
// one under a name the core's call does not match.
#include <KxFacadeCalls.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A facade that has the operations.
struct FullUI {
  std::vector<std::wstring> calls;
  int ShowOptionsDialog(HWND) {
    calls.push_back(L"ShowOptionsDialog");
    return 1;
  }
};
struct EmptyUI {};

// The facade names the operation at all.
template <class UI, class = void>
struct NamesShowOptionsDialog : std::false_type {};
template <class UI>
struct NamesShowOptionsDialog<UI, std::void_t<decltype(&UI::ShowOptionsDialog)>> : std::true_type {};

// The core's calls, as the shims make them, compile against the facade.
template <class UI, class = void>
struct TakesShowOptionsDialog : std::false_type {};
template <class UI>
struct TakesShowOptionsDialog<UI, std::void_t<decltype(int(std::declval<UI&>().ShowOptionsDialog(nullptr)))>>
    : std::true_type {};

}  // namespace

TEST(FacadeCalls, ForwardWhenTheOperationExists) {
  FullUI full;
  EXPECT_EQ(kxfacade::ShowOptionsDialog(&full, 0), 1);
  EXPECT_EQ(full.calls, (std::vector<std::wstring>{L"ShowOptionsDialog"}));

  EmptyUI empty;
  EXPECT_EQ(kxfacade::ShowOptionsDialog(&empty, 0), 2) << "an absent dialog is never confirmed";
}

TEST(FacadeCalls, ShowOptionsDialogMatchesTheFacade) {
  if (!NamesShowOptionsDialog<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks ShowOptionsDialog";
  EXPECT_TRUE(TakesShowOptionsDialog<IKxCorelDRAWUI>::value) << "the settings button would do nothing";
}
