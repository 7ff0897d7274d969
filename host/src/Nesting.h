#pragma once
// The file format's nesting limit as calls keep it: a call that would put
// shapes deeper than a file may hold is refused, so every document the host
// holds saves to a file that opens again.
#include "Call.h"

namespace kxhost::detail {

// Levels a shape takes up: 1, plus its deepest member, content, sub-shape or source.
int shapeHeight(const ShapeData& shape);
// The same for many shapes, measuring each list of sources once.
class ShapeHeights {
 public:
  int of(const ShapeData& shape);

 private:
  FlatMap<const ShapeList*, int> sources_;
};
// The level of a shape in the tree (1 on a layer).
int levelOf(const ShapeData& shape);
// Refuses the call (E_INVALIDARG) when a shape `height` levels tall put at
// `level` would nest past kMaxNestingDepth.
void requireNestingWithin(Ctx& c, int level, int height);

}  // namespace kxhost::detail
