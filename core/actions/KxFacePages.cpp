/*
 * Builds the count-mismatch refusal text and finds a face page by its exact name.
 */
#include "KxFacePages.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

// For instance ("正面物件数", 3, "背面物件数", 2, "UV制作失败.") gives "检测到正面物件数[3]与背面物件数[2]不一致, UV制作失败.".
std::wstring CountMismatchMessage(const wchar_t* first, long a, const wchar_t* second, long b, const wchar_t* outcome) {
  return std::wstring(L"检测到") + first + L"[" + std::to_wstring(a) + L"]与" + second + L"[" + std::to_wstring(b) +
         L"]不一致, " + outcome;
}

kxhost::Page FindPageNamed(const kxhost::Document& document, const std::wstring& name) {
  kxhost::Pages pages = document.Pages();
  // Pages are numbered 1 to Count inclusive; the first exact match wins, and no match gives a
  // default page.
  for (LONG i = 1; i <= pages.Count(); ++i) {
    kxhost::Page page = pages.Item(i);
    if (page.Name() == name) return page;
  }
  return kxhost::Page();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
