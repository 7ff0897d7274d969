#pragma once
// Conversions that replace shapes or change their kind.
#include "Transform.h"

namespace kxhost::detail {

struct BitmapArgs {
  LONG mode = 4, resolution = 300, antiAliasing = 0, overprintBlackLimit = 0;
  bool dithered = false, transparentBackground = false, useColorProfile = false, overprintBlack = false;
};

// Replaces the shapes by one bitmap in the place of the one frontmost; returns its id.
LONG convertToBitmap(Ctx& c, const std::vector<LONG>& ids, const BitmapArgs& args);

// The glyph box of a text shape, local (one line from the frame's top left).
Box glyphBox(const ShapeData& text);

// Whether a trim can yield anything for the shape (text, effects, symbols... cannot).
bool trimmable(const ShapeData& shape);

// A shape's region inside the kept rectangle (page mm), or nothing.
std::optional<ShapeData> clipToRect(const ShapeData& shape, const Box& kept, DocState& doc);

}  // namespace kxhost::detail
