/*
 * Text calls on a text shape. Story makes a TextStory node on the same shape id; Text reads that
 * shape's string, and SetText writes it through editShape, passing the quoted text to change.
 */
#include "kxhost/Text.h"

#include "Call.h"
#include "kxhost/Iids.h"

namespace kxhost {

using namespace detail;

TextStory Text::Story() const {
  return query(node_, "Text.Story", iid::Text, L"",
               [&](Ctx& c) { return TextStory(makeNode(c.node().core, Role::TextStory, c.docPtr(), c.node().id)); });
}

std::wstring TextStory::Text() const {
  return query(node_, "TextStory.Text", iid::Text, L"", [&](Ctx& c) { return c.shape().text->string; });
}

void TextStory::SetText(const std::wstring& text) const {
  change(node_, "TextStory.Text=", iid::Text, quoted(text), [&](Ctx& c) { c.editShape().text.edit().string = text; });
}

}  // namespace kxhost
