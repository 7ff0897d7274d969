#include "Nesting.h"

#include "DocumentFile.h"

#include <algorithm>

namespace kxhost::detail {

int ShapeHeights::of(const ShapeData& shape) {
  int below = 0;
  auto deepest = [&](const ShapeList& list) {
    for (const ShapeData& s : list) below = std::max(below, of(s));
  };
  deepest(shape.members);
  deepest(shape.subShapes);
  if (shape.container) deepest(shape.container->shapes);
  // Sources are shared by many bitmaps (a bleed's strips), and bitmaps made
  // of such bitmaps share theirs again: each shared list is measured once.
  if (const ShapeList* from = shape.bitmap->provenance.get()) {
    auto known = sources_.find(from);
    int height = 0;
    if (known != sources_.end()) {
      height = known->second;
    } else {
      for (const ShapeData& s : *from) height = std::max(height, of(s));
      sources_[from] = height;
    }
    below = std::max(below, height);
  }
  return below + 1;
}

int shapeHeight(const ShapeData& shape) { return ShapeHeights().of(shape); }

int levelOf(const ShapeData& shape) {
  int level = 1;
  for (const ShapeData* p = shape.parent; p; p = p->parent) ++level;
  return level;
}

void requireNestingWithin(Ctx& c, int level, int height) {
  if (level + height - 1 > kMaxNestingDepth)
    c.fail(E_INVALIDARG, L"shapes would nest more than " + std::to_wstring(kMaxNestingDepth) + L" deep");
}

}  // namespace kxhost::detail
