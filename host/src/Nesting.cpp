#include "Nesting.h"

#include "DocumentFile.h"

#include <algorithm>

namespace kxhost::detail {

int shapeHeight(const ShapeData& shape) {
  int below = 0;
  auto deepest = [&](const ShapeList& list) {
    for (const ShapeData& s : list) below = std::max(below, shapeHeight(s));
  };
  deepest(shape.members);
  deepest(shape.subShapes);
  if (shape.container) deepest(shape.container->shapes);
  if (shape.bitmap->provenance) deepest(*shape.bitmap->provenance);
  return below + 1;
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

}  // namespace kxhost::detail
