#include "Nesting.h"

#include "DocumentFile.h"
#include "SymbolCheck.h"

namespace kxhost::detail {

int shapeHeight(const Content& content, const ShapeData& shape) {
  return ShapeHeights(content.symbolHeights).of(shape);
}

int levelOf(const ShapeData& shape) {
  int level = 1;
  for (const ShapeData* p = shape.parent; p; p = p->parent) ++level;
  return level;
}

void requireNestingWithin(Ctx& c, int level, int height) {
  if (level + height - 1 > kMaxNestingDepth)
    c.fail(E_INVALIDARG, L"shapes would nest more than " + std::to_wstring(kMaxNestingDepth) + L" deep");
}

void requireSymbolsWithin(Ctx& c) {
  Content& content = c.content();
  const SymbolUses uses(content);
  if (!uses.cycle().empty()) c.fail(E_INVALIDARG, L"a symbol would use itself: " + uses.cycle());
  std::map<std::wstring, int> heights = symbolHeights(content, uses);
  // A definition counts from level 1, as in a file.
  bool grown = false;
  for (const auto& [name, height] : heights) {
    requireNestingWithin(c, 1, height);
    const auto old = content.symbolHeights.find(name);
    grown = grown || (old != content.symbolHeights.end() && old->second < height);
  }
  // A symbol that named one just added takes up more levels now, wherever
  // it is placed; this is rare, and only then is the whole document measured.
  if (grown) {
    ShapeHeights measure(heights);
    auto requireWithin = [&](const model::PageData& page) {
      for (const auto& layer : page.layers)
        for (const ShapeData& s : layer.shapes) requireNestingWithin(c, 1, measure.of(s));
    };
    requireWithin(content.master);
    for (const auto& page : content.pages) requireWithin(page);
  }
  editValue(content, content.symbolHeights) = std::move(heights);
}

}  // namespace kxhost::detail
