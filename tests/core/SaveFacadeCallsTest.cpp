// The save command reaches the check before save through a shim until the
// facade has it: a facade that gains it in a form the shim does not call must
// fail here, not stop every order document's save.
#include <KxFacadeCalls.h>

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace {

template <class UI, class = void>
struct NamesShowCheckSaveDialog : std::false_type {};
template <class UI>
struct NamesShowCheckSaveDialog<UI, std::void_t<decltype(&UI::ShowCheckSaveDialog)>> : std::true_type {};

template <class UI, class = void>
struct TakesShowCheckSaveDialog : std::false_type {};
template <class UI>
struct TakesShowCheckSaveDialog<UI, std::void_t<decltype(int(std::declval<UI&>().ShowCheckSaveDialog(
                                        std::declval<const kxhost::Document&>(),
                                        std::declval<const kxhost::Application&>())))>> : std::true_type {};

}  // namespace

TEST(SaveFacadeCalls, ShowCheckSaveDialogMatchesTheFacade) {
  if (!NamesShowCheckSaveDialog<IKxCorelDRAWUI>::value) GTEST_SKIP() << "the facade lacks ShowCheckSaveDialog";
  EXPECT_TRUE(TakesShowCheckSaveDialog<IKxCorelDRAWUI>::value) << "an order document would never be published";
}
