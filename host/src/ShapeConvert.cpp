// Shape conversions: to curves, to bitmap, separate, trim.
#include "Conversions.h"
#include "Geometry.h"
#include "ShapeSupport.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

// Converts the shape in place to type 3 paths and keeps its id; the switch picks how the paths are
// made from the current type.
void Shape::ConvertToCurves() const {
  change(node_, "Shape.ConvertToCurves", iid::Shape, L"", [&](Ctx& c) {
    realShape(c);
    ShapeData& s = c.editShape();
    // Corners run bottom-left, bottom-right, top-right, top-left, and the leading true marks the
    // path as closed.
    auto closedBox = [](const Box& b) {
      return model::Path{true, {{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}}, {}};
    };
    switch (s.type) {
      // A type 3 shape returns before the box is cleared, so it is left untouched.
      case 3: return;
      case 1: s.paths = std::vector<model::Path>{closedBox(s.box)}; break;
      case 2: s.paths = std::vector<model::Path>{model::Path{true, model::ellipsePolygon(s.box), {}}}; break;
      // Type 4 keeps its existing paths and only has its type and box changed below.
      case 4: break;
      case 6:
        // Text with an empty string fails; otherwise the paths come from glyphBox, and only then
        // is the text data reset.
        c.require(!s.text->string.empty(), E_FAIL);
        s.paths = std::vector<model::Path>{closedBox(glyphBox(s))};
        s.text = model::TextData();
        break;
      default: c.fail(E_FAIL);
    }
    s.type = 3;
    // The box is cleared only after the paths were built, because the closedBox and ellipse cases
    // read s.box.
    s.box = {};
  });
}

Shape Shape::ConvertToBitmapEx(LONG mode, VARIANT_BOOL dithered, VARIANT_BOOL transparentBackground, LONG resolution,
                               LONG antiAliasing, VARIANT_BOOL useColorProfile, VARIANT_BOOL overprintBlack,
                               LONG overprintBlackLimit) const {
  return change(node_, "Shape.ConvertToBitmapEx", iid::Shape,
                joinArgs({num(mode), vb(dithered), vb(transparentBackground), num(resolution), num(antiAliasing),
                          vb(useColorProfile), vb(overprintBlack), num(overprintBlackLimit)}),
                [&](Ctx& c) {
                  LONG id = realShape(c).id;
                  // BitmapArgs takes the four LONG values first and the four flags after them, not
                  // in the parameter order.
                  BitmapArgs args{mode,
                                  resolution,
                                  antiAliasing,
                                  overprintBlackLimit,
                                  dithered != 0,
                                  transparentBackground != 0,
                                  useColorProfile != 0,
                                  overprintBlack != 0};
                  return shapeHandle(c, convertToBitmap(c, {id}, args));
                });
}

ShapeRange Shape::Separate() const {
  return change(node_, "Shape.Separate", iid::Shape, L"", [&](Ctx& c) {
    const ShapeData& s = realShape(c);
    c.require(s.type == 10 || s.type == 13 || s.type == 14 || s.type == 16 || s.type == 18, E_FAIL);
    // The parts are copies of the sub-shapes; when there are none, a single type 3 shape is made
    // from the page paths and keeps the original's fill and outline.
    ShapeList parts = s.subShapes;
    if (parts.empty()) {
      ShapeData curve;
      curve.type = 3;
      curve.paths = model::pagePaths(s);
      curve.fill = s.fill;
      curve.outline = s.outline;
      parts.push_back(std::move(curve));
    }
    auto n = makeNode(c.node().core, Role::ShapeRange, c.docPtr());
    n->range = std::make_shared<std::vector<ShapeRef>>();
    for (auto& p : parts) {
      // Each part gets a fresh id from the document before that id is recorded in the range.
      renumber(p, c.doc());
      n->range->push_back(ShapeRef{c.docPtr(), p.id});
    }
    // The original is replaced by the parts in the same place, after all ids have been collected.
    replaceInPlace(c.content(), s.id, parts);
    return ShapeRange(n);
  });
}

Shape Shape::Trim(const Shape& target, VARIANT_BOOL leaveSource, VARIANT_BOOL leaveTarget) const {
  return change(node_, "Shape.Trim", iid::Shape, joinArgs({vb(leaveSource), vb(leaveTarget)}), [&](Ctx& c) {
    const ShapeData& k = realShape(c);
    LONG cutterId = k.id;
    LONG targetId = argumentShape(c, target);
    c.require(targetId != cutterId, E_INVALIDARG);
    // The cutter must be type 1 with matrix terms b and c both zero; any other cutter gives
    // E_NOTIMPL.
    c.require(k.type == 1 && k.m.b == 0 && k.m.c == 0, E_NOTIMPL);
    Content& content = c.content();
    Box kb = model::boxOf(k, content);
    const ShapeData& m = *findShape(content, targetId);
    Box mb = model::boxOf(m, content);

    // Overlap needs positive area on both axes, so boxes that only touch along an edge do not
    // overlap.
    bool overlaps = std::min(kb.right, mb.right) > std::max(kb.left, mb.left) &&
                    std::min(kb.top, mb.top) > std::max(kb.bottom, mb.bottom);
    bool covers = kb.left <= mb.left && kb.right >= mb.right && kb.bottom <= mb.bottom && kb.top >= mb.top;
    Box kept = mb;
    if (overlaps && !covers) {
      bool fullHeight = kb.bottom <= mb.bottom && kb.top >= mb.top;
      bool fullWidth = kb.left <= mb.left && kb.right >= mb.right;
      // When the cutter spans the target's full height or width from one side, what remains is
      // still one box: with target x 0..10 and a full-height cutter over x -5..4, the kept box is
      // x 4..10.
      if (fullHeight && kb.left <= mb.left) {
        kept.left = kb.right;
      } else if (fullHeight && kb.right >= mb.right) {
        kept.right = kb.left;
      } else if (fullWidth && kb.bottom <= mb.bottom) {
        kept.bottom = kb.top;
      } else if (fullWidth && kb.top >= mb.top) {
        kept.top = kb.bottom;
      } else {
        c.fail(E_NOTIMPL);  // the rest would not be one rectangle
      }
    }

    // A covered target leaves no result, an overlapping one leaves a clipped copy, and an
    // untouched one leaves a renumbered copy only when trimmable.
    std::optional<ShapeData> result;
    if (!covers) {
      if (overlaps) {
        result = clipToRect(m, kept, c.doc());
      } else if (trimmable(m)) {
        result = m;
        renumber(*result, c.doc());
      }
    }
    LONG resultId = 0;
    if (result) {
      resultId = result->id;
      auto loc = locate(content, targetId);
      // The result is inserted at the target's position in the target's owner before either shape
      // is removed, while the location found for the target still holds.
      insertShape(content, ownerOf(*loc), loc->position(), std::move(*result));
    }
    if (!leaveSource) removeShape(content, cutterId);
    if (!leaveTarget) removeShape(content, targetId);
    return resultId ? shapeHandle(c, resultId) : Shape();
  });
}

}  // namespace kxhost
