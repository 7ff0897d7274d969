#pragma once
// The file format's nesting limit as calls keep it: a call that would put
// shapes deeper than a file may hold is refused, so every document the host
// holds saves to a file that opens again. A symbol instance counts the levels
// of its definition (`ShapeHeights`).
#include "Call.h"
#include "ShapeHeights.h"

namespace kxhost::detail {

// Levels a shape of the document takes up (`ShapeHeights`).
int shapeHeight(const Content& content, const ShapeData& shape);
// The level of a shape in the tree (1 on a layer).
int levelOf(const ShapeData& shape);
// Refuses the call (E_INVALIDARG) when a shape `height` levels tall put at
// `level` would nest past kMaxNestingDepth.
void requireNestingWithin(Ctx& c, int level, int height);
// After symbols were added to the document: works out the levels of every
// symbol again (Content::symbolHeights), refusing the call (E_INVALIDARG)
// when a symbol would use itself, or a definition, or an instance a symbol's
// new levels reach, would nest past kMaxNestingDepth.
void requireSymbolsWithin(Ctx& c);

}  // namespace kxhost::detail
