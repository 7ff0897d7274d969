#include "KxFacePages.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

kxhost::Page FindPageNamed(const kxhost::Document& document, const std::wstring& name) {
  kxhost::Pages pages = document.Pages();
  for (LONG i = 1; i <= pages.Count(); ++i) {
    kxhost::Page page = pages.Item(i);
    if (page.Name() == name) return page;
  }
  return kxhost::Page();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
