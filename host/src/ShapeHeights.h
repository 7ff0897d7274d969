#pragma once
// Levels shapes take up, as the file format's nesting limit counts them.
#include "kxhost/FlatMap.h"
#include "kxhost/Model.h"

#include <map>
#include <string>

namespace kxhost::detail {

// Levels a shape takes up: 1, plus its deepest member, content, sub-shape or
// source; a symbol instance holds its definition's shapes one level below it,
// as a group holds its members. `symbols` gives each symbol's levels (those
// of its definition's shapes); a name without a definition places nothing.
// Each list of sources is measured once, however many bitmaps share it, and
// a symbol's definition never again: the walk costs the shapes it is given.
class ShapeHeights {
 public:
  explicit ShapeHeights(const std::map<std::wstring, int>& symbols) : symbols_(symbols) {}
  int of(const model::ShapeData& shape);
  // Levels a bitmap's sources take up below the bitmap.
  int ofSources(const model::ShapeList& sources);
  // Levels a symbol's definition takes up below an instance.
  int ofSymbol(const std::wstring& name) const;

 private:
  const std::map<std::wstring, int>& symbols_;
  FlatMap<const model::ShapeList*, int> sources_;
};

}  // namespace kxhost::detail
