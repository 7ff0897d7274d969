/*
 * Turns shapes into other kinds of shape. convertToBitmap checks its arguments and sorts the ids
 * into page order. It sizes a pixel grid from their union box at the given resolution, puts one
 * new bitmap holding the sources in place of the first sorted source, and removes the rest.
 * glyphBox estimates a text shape's one-line box from its point size, with wide characters a full
 * em and others half. clipToRect recurses through groups and clips each leaf against a kept
 * rectangle: vector shapes become page-space paths and bitmaps get a crop polygon in pixel space,
 * each with fresh ids from the document.
 */
#include "Conversions.h"

#include "Geometry.h"
#include "Nesting.h"

#include <algorithm>
#include <cmath>

namespace kxhost::detail {

// Needs at least one id, a mode from 0 to 5 and a positive resolution, and refuses any source of
// type 9 with E_FAIL; every check runs before the content is touched.
LONG convertToBitmap(Ctx& c, const std::vector<LONG>& ids, const BitmapArgs& args) {
  c.require(!ids.empty(), E_INVALIDARG);
  c.require(args.mode >= 0 && args.mode <= 5, E_INVALIDARG);
  c.require(args.resolution > 0, E_INVALIDARG);
  Content& content = c.content();
  // The caller's ids are copied, and sorting the copy decides which shape gets replaced and the
  // order in which the sources are held.
  std::vector<LONG> order = ids;
  sortInPageOrder(content, order);
  for (LONG id : order) c.require(findShape(content, id)->type != 9, E_FAIL);
  Box src = unionBox(content, order);
  double r = static_cast<double>(args.resolution);
  // Millimetres per pixel: at 300 dpi one pixel is 25.4 / 300, about 0.0847 mm.
  double px = 25.4 / r;
  // Pixels per side round up, with 1e-9 of slack so an exact fit such as 25.4 mm at 300 dpi gives
  // 300 and not 301; 10 mm at 300 dpi is 118.11, so 119. A zero-sized union still gets one pixel.
  const double width = std::max(1.0, std::ceil(src.width() * r / 25.4 - 1e-9));
  const double height = std::max(1.0, std::ceil(src.height() * r / 25.4 - 1e-9));
  // A bitmap no file could hold is refused rather than made: every later save would fail.
  if (!(width <= model::BitmapData::kMaxSide && height <= model::BitmapData::kMaxSide)) {
    auto text = [](double v) { return std::to_wstring(std::llround(v)); };
    c.fail(E_INVALIDARG, L"the bitmap would be " + text(width) + L" x " + text(height) + L" pixels at " + text(r) +
                             L" dpi, more than the " + text(model::BitmapData::kMaxSide) + L" a side may have");
  }
  // By the ceil and max above, both sides are whole numbers of at least 1.
  const LONG pw = static_cast<LONG>(width);
  const LONG ph = static_cast<LONG>(height);

  ShapeData bmp;
  bmp.id = c.doc().takeId();
  bmp.type = 5;
  // The box is in pixels; the matrix below carries pixels onto the page.
  bmp.box = {0, 0, static_cast<double>(pw), static_cast<double>(ph)};
  // Each pixel is scaled to px mm, and pixel row ph lands on src.top, so the grid hangs ph * px mm
  // down from the union's top. With 119 rows at 300 dpi that is 10.075 mm, and the rounding-up
  // spill goes below the union, never above.
  bmp.m = {px, 0, 0, px, src.left, src.top - ph * px};
  bmp.bitmap.edit().mode = args.mode;
  bmp.bitmap.edit().pixelWidth = pw;
  bmp.bitmap.edit().pixelHeight = ph;
  bmp.bitmap.edit().dithered = args.dithered;
  bmp.bitmap.edit().transparentBackground = args.transparentBackground;
  bmp.bitmap.edit().useColorProfile = args.useColorProfile;
  bmp.bitmap.edit().overprintBlack = args.overprintBlack;
  bmp.bitmap.edit().antiAliasing = args.antiAliasing;
  bmp.bitmap.edit().overprintBlackLimit = args.overprintBlackLimit;
  // atConversion keeps a copy of the matrix the bitmap was made with, beside m.
  bmp.bitmap.edit().atConversion = bmp.m;
  // The sources leave the document unchanged from here on, so the bitmap
  // keeps them themselves rather than copies.
  std::vector<ShapePtr> sources;
  for (LONG id : order) {
    // Each source's node is taken from the list that holds it, in sorted order, so the provenance
    // list keeps that order.
    auto loc = locate(content, id);
    sources.push_back(loc->list->node(loc->position()));
  }
  auto provenance = std::make_shared<ShapeList>();
  provenance->holdNodes(std::move(sources));
  bmp.bitmap.edit().provenance = provenance;
  // The sources sit one level below the bitmap.
  requireNestingWithin(c, levelOf(*findShape(content, order.front())), shapeHeight(content, bmp));
  bmp.outline.edit().color.cmyk = {0, 0, 0, 100};

  // The bitmap takes the frontmost source's place; the others go.
  LONG newId = bmp.id;
  ShapeList replacement;
  replacement.push_back(std::move(bmp));
  replaceInPlace(content, order.front(), replacement);
  // Index 0 was replaced just above; every later source is removed.
  for (size_t i = 1; i < order.size(); ++i) removeShape(content, order[i]);
  return newId;
}

Box glyphBox(const ShapeData& s) {
  double em = s.text->size * 25.4 / 72.0;
  double width = 0;
  for (wchar_t ch : s.text->string) {
    auto u = static_cast<uint32_t>(ch);
    bool full = (u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) ||
                (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF01 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6) ||
                (u >= 0x20000 && u <= 0x3FFFF);
    width += full ? em : em / 2;
  }
  return {s.box.left, s.box.top - em, s.box.left + width, s.box.top};
}

namespace {

using model::Point;

// A kept part thinner than this (mm) is no part: a band that only grazes the image.
constexpr double kMinCropExtent = 1e-6;

// Sutherland-Hodgman against one edge of an upright rectangle.
std::vector<Point> clipEdge(const std::vector<Point>& in, int edge, double v) {
  // Edge 0 keeps points right of a left bound, 1 left of a right bound, 2 above a bottom bound and
  // 3 below a top bound; points on the bound count as inside.
  auto inside = [&](const Point& p) {
    switch (edge) {
      case 0: return p.x >= v;
      case 1: return p.x <= v;
      case 2: return p.y >= v;
      default: return p.y <= v;
    }
  };
  // Called only when exactly one end is inside, so the two ends differ in the tested coordinate
  // and t stays within 0..1.
  auto cross = [&](const Point& a, const Point& b) {
    double t = (edge < 2) ? (v - a.x) / (b.x - a.x) : (v - a.y) / (b.y - a.y);
    return Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  };
  std::vector<Point> out;
  if (in.empty()) return out;
  // Starting from the last point makes the closing edge, from last back to first, get clipped too.
  Point prev = in.back();
  for (const Point& cur : in) {
    // Inside after outside adds the crossing and the point; inside after inside adds the point;
    // outside after inside adds only the crossing; outside after outside adds nothing.
    if (inside(cur)) {
      if (!inside(prev)) out.push_back(cross(prev, cur));
      out.push_back(cur);
    } else if (inside(prev)) {
      out.push_back(cross(prev, cur));
    }
    prev = cur;
  }
  return out;
}

// Each pass clips the previous pass's output, so a square from x 0 to 10 clipped with left 5 keeps
// x 5 to 10. Once a pass returns nothing, every later pass returns nothing.
std::vector<Point> clipPolygon(std::vector<Point> pts, const Box& r) {
  pts = clipEdge(pts, 0, r.left);
  pts = clipEdge(pts, 1, r.right);
  pts = clipEdge(pts, 2, r.bottom);
  pts = clipEdge(pts, 3, r.top);
  return pts;
}

// Types 1 to 4 become a type 3 path built from the shape's page-space points, so the matrix is
// reset and the box cleared. Subpaths cut below two points are dropped, and none left means no
// result. Type 5 keeps its pixels and gets a crop. Every other type yields nothing.
std::optional<ShapeData> clipLeaf(const ShapeData& s, const Box& kept, DocState& doc) {
  ShapeData out = s;
  // The container is dropped before clipping and put back only once the clip has succeeded, with
  // its inner shapes renumbered.
  out.container.reset();
  switch (s.type) {
    case 1:
    case 2:
    case 3:
    case 4: {
      out.type = 3;
      std::vector<model::Path> paths;
      for (const auto& p : model::pagePaths(s)) {
        auto pts = clipPolygon(p.pts, kept);
        if (pts.size() >= 2) paths.push_back({p.closed, pts, {}});
      }
      if (paths.empty()) return std::nullopt;
      out.paths = std::move(paths);
      out.m = Matrix();
      out.box = {};
      break;
    }
    case 5: {
      // As the real host does, the crop is a path, not whole pixels: the
      // pixels stay and the shown part is the old one cut by the kept band,
      // exactly, however the image is turned.
      const std::vector<Point> shown = model::pagePaths(s).front().pts;
      const std::vector<Point> cut = clipPolygon(shown, kept);
      if (cut.size() < 3) return std::nullopt;
      const Box cb = Box::around(cut);
      if (cb.width() <= kMinCropExtent || cb.height() <= kMinCropExtent) return std::nullopt;
      // The inverse matrix carries the cut back into pixel coordinates, so the crop stays on the
      // same pixels; with the conversion matrix, a page point one px right of the left edge maps
      // to pixel x 1.
      const Matrix toPixels = s.m.inverse();
      auto crop = std::make_shared<std::vector<Point>>();
      crop->reserve(cut.size());
      for (const Point& p : cut) crop->push_back(toPixels.apply(p));
      out.bitmap.edit().crop = std::move(crop);
      break;
    }
    default: return std::nullopt;
  }
  // The id is taken only after a successful clip, so a shape that yields nothing uses no id.
  out.id = doc.takeId();
  // The label is cleared so the clipped copy does not share a label with its source.
  if (!out.extras->label.empty()) out.extras.edit().label.clear();
  if (s.container) {
    out.container = s.container;
    for (auto& inner : out.container->shapes) renumber(inner, doc);
  }
  return out;
}

}  // namespace

// A group is trimmable when any member at any depth is, so an empty group is not. A leaf is
// trimmable for types 1 to 5, the same types clipLeaf handles.
bool trimmable(const ShapeData& s) {
  if (s.type == 7) {
    for (const auto& m : s.members)
      if (trimmable(m)) return true;
    return false;
  }
  return s.type >= 1 && s.type <= 5;
}

// A group is rebuilt from only its clipped members and keeps just its type and name. It vanishes
// when no member survives, and it takes its id after its members do.
std::optional<ShapeData> clipToRect(const ShapeData& s, const Box& kept, DocState& doc) {
  if (s.type != 7) return clipLeaf(s, kept, doc);
  ShapeData group;
  group.type = 7;
  group.name = s.name;
  for (const auto& m : s.members)
    if (auto part = clipToRect(m, kept, doc)) group.members.push_back(std::move(*part));
  if (group.members.empty()) return std::nullopt;
  group.id = doc.takeId();
  return group;
}

}  // namespace kxhost::detail
