#include "ShapeHeights.h"

#include <algorithm>

namespace kxhost::detail {

int ShapeHeights::of(const model::ShapeData& shape) {
  int below = 0;
  auto deepest = [&](const model::ShapeList& list) {
    for (const model::ShapeData& s : list) below = std::max(below, of(s));
  };
  deepest(shape.members);
  deepest(shape.subShapes);
  if (shape.container) deepest(shape.container->shapes);
  if (const model::ShapeList* from = shape.bitmap->provenance.get()) below = std::max(below, ofSources(*from));
  if (shape.type == 23) below = std::max(below, ofSymbol(shape.extras->symbol));
  return below + 1;
}

// Sources are shared by many bitmaps (a bleed's strips), and bitmaps made of
// such bitmaps share theirs again: each shared list is measured once.
int ShapeHeights::ofSources(const model::ShapeList& sources) {
  if (auto known = sources_.find(&sources); known != sources_.end()) return known->second;
  int height = 0;
  for (const model::ShapeData& s : sources) height = std::max(height, of(s));
  sources_[&sources] = height;
  return height;
}

int ShapeHeights::ofSymbol(const std::wstring& name) const {
  const auto found = symbols_.find(name);
  return found == symbols_.end() ? 0 : found->second;
}

}  // namespace kxhost::detail
