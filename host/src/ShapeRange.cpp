/*
 * A shape range is a node whose range vector holds {document, id} pairs, possibly from several
 * documents, and which owns no document itself. Count, Item, Add, Remove and the other list
 * operations edit that vector directly. Operations that change shapes first pass the node through
 * bound, which sets node->doc to the first open document among the items, and they take their
 * shape ids from rangeIds over the items. When no document gets bound, most of these return early
 * or give an empty or zero result; Group and ConvertToBitmapEx fail instead.
 */
#include "kxhost/ShapeRange.h"

#include "Alive.h"
#include "Conversions.h"
#include "ShapeSupport.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

namespace {

// A range belongs to no document of its own: its operations act on its items'
// document, so the node takes that document before the call (for the undo step).
const NodePtr& bound(const NodePtr& node) {
  // The first item whose document exists and is not closed wins; when there is none, node->doc
  // keeps whatever it held. The write goes to the shared node, so the bound document also stays
  // for later calls.
  if (node && node->range) {
    for (const auto& item : *node->range)
      if (item.doc && !item.doc->closed) {
        node->doc = item.doc;
        break;
      }
  }
  return node;
}

std::vector<ShapeRef>& items(Ctx& c) { return *c.node().range; }

std::vector<LONG> liveIds(Ctx& c) {
  auto ids = rangeIds(c, items(c));
  // Fails only when no ids remain and no document is bound; the callers below already return or
  // skip when doc is null, so with a bound document an empty list is passed on.
  c.require(!ids.empty() || c.node().doc != nullptr, E_INVALIDARG);
  return ids;
}

ShapeRange newRange(Ctx& c) {
  auto n = makeNode(c.node().core, Role::ShapeRange, c.node().doc);
  n->range = std::make_shared<std::vector<ShapeRef>>();
  return ShapeRange(n);
}

}  // namespace

LONG ShapeRange::Count() const {
  return query(node_, "ShapeRange.Count", iid::ShapeRange, L"",
               [&](Ctx& c) { return static_cast<LONG>(items(c).size()); });
}

Shape ShapeRange::Item(LONG index) const {
  return query(node_, "ShapeRange.Item", iid::ShapeRange, num(index), [&](Ctx& c) {
    // The index is 1-based; the handle is built from the stored reference without checking that
    // the shape still exists.
    c.require(index >= 1 && index <= static_cast<LONG>(items(c).size()), DISP_E_BADINDEX);
    const ShapeRef& r = items(c)[static_cast<size_t>(index - 1)];
    return Shape(makeNode(c.node().core, Role::Shape, r.doc, r.id));
  });
}

void ShapeRange::Add(const Shape& shape) const {
  setting(node_, "ShapeRange.Add", iid::ShapeRange, L"", [&](Ctx& c) {
    if (!shape) c.fail(E_POINTER);
    const RefNode& n = *shape.node();
    c.require(n.role == Role::Shape, E_INVALIDARG);
    if (!isAlive(n)) c.fail(E_FAIL);
    // The item is stored with the shape's own document, and the same shape can be added more than
    // once.
    items(c).push_back(ShapeRef{n.doc, n.id});
  });
}

void ShapeRange::AddRange(const ShapeRange& range) const {
  setting(node_, "ShapeRange.AddRange", iid::ShapeRange, L"", [&](Ctx& c) {
    if (!range) c.fail(E_POINTER);
    // Copying first means that adding a range to itself never inserts from the vector that is
    // being grown.
    auto copy = *range.node()->range;
    items(c).insert(items(c).end(), copy.begin(), copy.end());
  });
}

void ShapeRange::Remove(LONG index) const {
  setting(node_, "ShapeRange.Remove", iid::ShapeRange, num(index), [&](Ctx& c) {
    c.require(index >= 1 && index <= static_cast<LONG>(items(c).size()), DISP_E_BADINDEX);
    items(c).erase(items(c).begin() + (index - 1));
  });
}

void ShapeRange::RemoveAll() const {
  setting(node_, "ShapeRange.RemoveAll", iid::ShapeRange, L"", [&](Ctx& c) { items(c).clear(); });
}

ShapeRange ShapeRange::Clone() const {
  return query(node_, "ShapeRange.Clone", iid::ShapeRange, L"", [&](Ctx& c) {
    // The clone has its own vector holding the same references, so later edits to one do not reach
    // the other.
    ShapeRange r = newRange(c);
    *r.node()->range = items(c);
    return r;
  });
}

Shape ShapeRange::Group() const {
  return change(bound(node_), "ShapeRange.Group", iid::ShapeRange, L"", [&](Ctx& c) {
    auto ids = rangeIds(c, items(c));
    // Grouping needs at least one id left after rangeIds.
    c.require(!ids.empty(), E_INVALIDARG);
    return shapeHandle(c, groupShapes(c, ids));
  });
}

void ShapeRange::UngroupAll() const {
  change(bound(node_), "ShapeRange.UngroupAll", iid::ShapeRange, L"", [&](Ctx& c) {
    if (!c.node().doc) return;
    // Each id is ungrouped depth first: the members a group releases are pushed and examined in
    // turn, so nested groups are flattened all the way down; missing ids and non-group shapes are
    // skipped.
    for (LONG id : rangeIds(c, items(c))) {
      std::vector<LONG> pending{id};
      while (!pending.empty()) {
        LONG g = pending.back();
        pending.pop_back();
        const ShapeData* s = findShape(c.content(), g);
        if (!s || s->type != 7) continue;
        for (LONG m : ungroupInPlace(c.content(), g)) pending.push_back(m);
      }
    }
  });
}

void ShapeRange::Delete() const {
  change(bound(node_), "ShapeRange.Delete", iid::ShapeRange, L"", [&](Ctx& c) {
    if (!c.node().doc) return;
    for (LONG id : rangeIds(c, items(c), true)) removeShape(c.content(), id);
  });
}

ShapeRange ShapeRange::Duplicate(double dx, double dy) const {
  return change(bound(node_), "ShapeRange.Duplicate", iid::ShapeRange, joinArgs({num(dx), num(dy)}), [&](Ctx& c) {
    ShapeRange out = newRange(c);
    // With no bound document the result is an empty range.
    if (!c.node().doc) return out;
    for (LONG id : rangeIds(c, items(c))) {
      auto loc = locate(c.content(), id);
      ShapeData copy = loc->shape();
      renumber(copy, c.doc());
      // Each copy gets a fresh id, is offset by dx and dy converted through toMm, and goes into
      // the original's owner at the original's position.
      transformShape(copy, Matrix::translate(c.toMm(dx), c.toMm(dy)));
      out.node()->range->push_back(ShapeRef{c.docPtr(), copy.id});
      insertShape(c.content(), ownerOf(*loc), loc->position(), std::move(copy));
    }
    return out;
  });
}

void ShapeRange::MoveToLayer(const kxhost::Layer& layer) const {
  change(bound(node_), "ShapeRange.MoveToLayer", iid::ShapeRange, L"", [&](Ctx& c) {
    if (!c.node().doc) {
      // Without a document only a null layer is an error; any other layer does nothing.
      if (!layer) c.fail(E_POINTER);
      return;
    }
    LayerTarget target = layerTarget(c, layer);
    auto ids = rangeIds(c, items(c));
    // Ids are sorted into page order so that the reverse walk below sets the order of the
    // moveFront calls.
    sortInPageOrder(c.content(), ids);
    // Members already on the layer stay; the others go frontmost in page order.
    std::vector<LONG> moving;
    for (LONG id : ids) {
      auto loc = locate(c.content(), id);
      bool there = target.kind == ParentKind::Layer
                       ? loc->parentKind == ParentKind::Layer && loc->layer->id == target.id
                       : loc->parentKind == ParentKind::Contents && loc->parent->id == target.id;
      if (!there) moving.push_back(id);
    }
    // moveFront runs from the last sorted id to the first, so the first shape in page order is
    // moved last.
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) moveFront(c, *it, target);
  });
}

void ShapeRange::ClearSelection() const {
  setting(bound(node_), "ShapeRange.ClearSelection", iid::ShapeRange, L"", [&](Ctx& c) {
    if (c.node().doc) c.doc().editSelection().clear();
  });
}

// An unbound range reports 0 for every edge and size.
#define KX_RANGE_GETTER(Method, edge)                                                     \
  double ShapeRange::Method() const {                                                     \
    return query(bound(node_), "ShapeRange." #Method, iid::ShapeRange, L"", [&](Ctx& c) { \
      if (!c.node().doc) return 0.0;                                                      \
      return boxEdge(c, liveIds(c), edge);                                                \
    });                                                                                   \
  }
KX_RANGE_GETTER(LeftX, 'L')
KX_RANGE_GETTER(RightX, 'R')
KX_RANGE_GETTER(TopY, 'T')
KX_RANGE_GETTER(BottomY, 'B')
KX_RANGE_GETTER(SizeWidth, 'W')
KX_RANGE_GETTER(SizeHeight, 'H')
#undef KX_RANGE_GETTER

#define KX_RANGE_EDGE(Method, Property, edge)                                                \
  void ShapeRange::Method(double v) const {                                                  \
    change(bound(node_), "ShapeRange." #Property "=", iid::ShapeRange, num(v), [&](Ctx& c) { \
      if (c.node().doc) setEdge(c, liveIds(c), edge, v);                                     \
    });                                                                                      \
  }
KX_RANGE_EDGE(SetLeftX, LeftX, 'L')
KX_RANGE_EDGE(SetTopY, TopY, 'T')
KX_RANGE_EDGE(SetBottomY, BottomY, 'B')
#undef KX_RANGE_EDGE

void ShapeRange::SetSizeWidth(double width) const {
  change(bound(node_), "ShapeRange.SizeWidth=", iid::ShapeRange, num(width), [&](Ctx& c) {
    // The size is checked before the document, so a non-positive width fails even on an unbound
    // range.
    c.require(width > 0, E_INVALIDARG);
    if (c.node().doc) setSize(c, liveIds(c), width, std::nullopt);
  });
}

void ShapeRange::SetSizeHeight(double height) const {
  change(bound(node_), "ShapeRange.SizeHeight=", iid::ShapeRange, num(height), [&](Ctx& c) {
    c.require(height > 0, E_INVALIDARG);
    if (c.node().doc) setSize(c, liveIds(c), std::nullopt, height);
  });
}

void ShapeRange::SetSize(double width, double height) const {
  change(bound(node_), "ShapeRange.SetSize", iid::ShapeRange, joinArgs({num(width), num(height)}), [&](Ctx& c) {
    c.require(width > 0 && height > 0, E_INVALIDARG);
    if (c.node().doc) setSize(c, liveIds(c), width, height);
  });
}

Shape ShapeRange::ConvertToBitmapEx(LONG mode, VARIANT_BOOL dithered, VARIANT_BOOL transparentBackground,
                                    LONG resolution, LONG antiAliasing, VARIANT_BOOL useColorProfile,
                                    VARIANT_BOOL overprintBlack, LONG overprintBlackLimit) const {
  return change(bound(node_), "ShapeRange.ConvertToBitmapEx", iid::ShapeRange,
                joinArgs({num(mode), vb(dithered), vb(transparentBackground), num(resolution), num(antiAliasing),
                          vb(useColorProfile), vb(overprintBlack), num(overprintBlackLimit)}),
                [&](Ctx& c) {
                  // An unbound range is an error here; all ids are converted together into one
                  // bitmap shape, whose handle is returned.
                  c.require(c.node().doc != nullptr, E_INVALIDARG);
                  auto ids = rangeIds(c, items(c));
                  BitmapArgs args{mode,
                                  resolution,
                                  antiAliasing,
                                  overprintBlackLimit,
                                  dithered != 0,
                                  transparentBackground != 0,
                                  useColorProfile != 0,
                                  overprintBlack != 0};
                  return shapeHandle(c, convertToBitmap(c, ids, args));
                });
}

}  // namespace kxhost
