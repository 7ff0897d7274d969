// The save command reaches the save-as dialog and the check before save
// through shims until the facade has them: a facade that gains either under
// a form the shim does not call must fail here, not stop every save.
#include <KxFacadeCalls.h>

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace {

template <class UI, class = void>
struct NamesShowSaveAsDialog : std::false_type {};
template <class UI>
struct NamesShowSaveAsDialog<UI, std::void_t<decltype(&UI::ShowSaveAsDialog)>> : std::true_type {};
template <class UI, class = void>
struct NamesShowCheckSaveDialog : std::false_type {};
template <class UI>
struct NamesShowCheckSaveDialog<UI, std::void_t<decltype(&UI::ShowCheckSaveDialog)>> : std::true_type {};

template <class UI, class = void>
struct TakesShowSaveAsDialog : std::false_type {};
template <class UI>
struct TakesShowSaveAsDialog<UI, std::void_t<decltype(int(std::declval<UI&>().ShowSaveAsDialog("", nullptr)))>>
    : std::true_type {};
template <class UI, class = void>
struct TakesShowCheckSaveDialog : std::false_type {};
template <class UI>
struct TakesShowCheckSaveDialog<UI, std::void_t<decltype(int(std::declval<UI&>().ShowCheckSaveDialog(
                                        std::declval<const kxhost::Document&>(),
                                        std::declval<const kxhost::Application&>())))>> : std::true_type {};

}  // namespace

TEST(SaveFacadeCalls, ShowSaveAsDialogMatchesTheFacade) {
  if (!NamesShowSaveAsDialog<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks ShowSaveAsDialog";
  EXPECT_TRUE(TakesShowSaveAsDialog<IKxCorelDRAWUI>::value) << "an order user's save would always stop";
}

TEST(SaveFacadeCalls, ShowCheckSaveDialogMatchesTheFacade) {
  if (!NamesShowCheckSaveDialog<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks ShowCheckSaveDialog";
  EXPECT_TRUE(TakesShowCheckSaveDialog<IKxCorelDRAWUI>::value) << "an order document would never be published";
}
