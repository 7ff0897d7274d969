/*
 * Geometry over a list of shape ids. unionBox measures the shapes in page mm. Each Ctx operation
 * converts between the document unit and mm, builds one Matrix from that box and the document's
 * reference point, and hands it to applyTo, which moves each shape once even when a shape and a
 * parent that carries it are both listed. groupShapes builds a group in place of the first member
 * in page order, and rangeIds turns a range's references into distinct live ids.
 */
#include "Transform.h"

#include "Nesting.h"

#include <algorithm>
#include <unordered_set>

namespace kxhost::detail {

// Ids with no shape are skipped. The first box found starts the union, so with no shape found the
// default Box comes back.
Box unionBox(Content& content, const std::vector<LONG>& ids) {
  Box box;
  bool first = true;
  for (LONG id : ids) {
    const ShapeData* s = findShape(content, id);
    if (!s) continue;
    Box b = model::boxOf(*s, content);
    box = first ? b : box.unite(b);
    first = false;
  }
  return box;
}

void applyTo(Content& content, const std::vector<LONG>& ids, const Matrix& t) {
  std::vector<const ShapeData*> shapes;
  for (LONG id : ids)
    if (const ShapeData* s = findShape(content, id)) shapes.push_back(s);
  // A shape carried by another listed shape (a recursive find lists a group
  // and its members) moves with it, not a second time.
  std::unordered_set<const ShapeData*> listed(shapes.begin(), shapes.end());
  for (const ShapeData* s : shapes) {
    bool carried = false;
    // The climb goes up while each parent is a group or a locked container. The first other kind
    // of parent stops it, since such a parent does not carry its children. A shape inside a locked
    // container that is inside a listed group is therefore carried and not moved itself.
    for (const ShapeData* a = s; a->parent && !carried; a = a->parent) {
      if (a->parent->type != 7 && !a->parent->container->lock) break;
      carried = listed.count(a->parent) != 0;
    }
    if (!carried) transformInTree(content, *s, t);
  }
}

Matrix scaleAbout(model::Point p, double sx, double sy) {
  // Read right to left: p is shifted to the origin, scaled, then shifted back, so p stays fixed.
  // With p.x = 10 and sx = 2, x = 15 becomes 5, then 10, then 20.
  return Matrix::translate(p.x, p.y) * Matrix::scale(sx, sy) * Matrix::translate(-p.x, -p.y);
}

double boxEdge(Ctx& c, const std::vector<LONG>& ids, char edge) {
  Box b = unionBox(c.content(), ids);
  // Any letter other than L, R, T, B or W gives the height.
  switch (edge) {
    case 'L': return c.fromMm(b.left);
    case 'R': return c.fromMm(b.right);
    case 'T': return c.fromMm(b.top);
    case 'B': return c.fromMm(b.bottom);
    case 'W': return c.fromMm(b.width());
    default: return c.fromMm(b.height());
  }
}

// Translates all the shapes so the named edge lands on the value. A left edge at 5 mm set to 20 mm
// gives a shift of 15 mm.
void setEdge(Ctx& c, const std::vector<LONG>& ids, char edge, double value) {
  Box b = unionBox(c.content(), ids);
  double v = c.toMm(value);
  Matrix t;
  if (edge == 'L') t = Matrix::translate(v - b.left, 0);
  if (edge == 'T') t = Matrix::translate(0, v - b.top);
  if (edge == 'B') t = Matrix::translate(0, v - b.bottom);
  applyTo(c.content(), ids, t);
}

double position(Ctx& c, const std::vector<LONG>& ids, bool x) {
  // The point measured is the one on the union box that the document's referencePoint selects.
  model::Point p = referencePointOf(unionBox(c.content(), ids), c.doc().referencePoint);
  return c.fromMm(x ? p.x : p.y);
}

void setPosition(Ctx& c, const std::vector<LONG>& ids, std::optional<double> x, std::optional<double> y) {
  model::Point p = referencePointOf(unionBox(c.content(), ids), c.doc().referencePoint);
  // An omitted coordinate gives a shift of 0 on that axis.
  double dx = x ? c.toMm(*x) - p.x : 0, dy = y ? c.toMm(*y) - p.y : 0;
  applyTo(c.content(), ids, Matrix::translate(dx, dy));
}

void setSize(Ctx& c, const std::vector<LONG>& ids, std::optional<double> w, std::optional<double> h) {
  c.require((!w || *w > 0) && (!h || *h > 0), E_INVALIDARG);
  Box b = unionBox(c.content(), ids);
  // A direction whose extent is 0 (a line, a guideline) stays 0.
  double sx = w && b.width() > 0 ? c.toMm(*w) / b.width() : 1;
  double sy = h && b.height() > 0 ? c.toMm(*h) / b.height() : 1;
  applyTo(c.content(), ids, scaleAbout(referencePointOf(b, c.doc().referencePoint), sx, sy));
}

void stretch(Ctx& c, const std::vector<LONG>& ids, double sx, double sy) {
  c.require(sx > 0 && sy > 0, E_INVALIDARG);
  Box b = unionBox(c.content(), ids);
  applyTo(c.content(), ids, scaleAbout(referencePointOf(b, c.doc().referencePoint), sx, sy));
}

void moveBy(Ctx& c, const std::vector<LONG>& ids, double dx, double dy) {
  applyTo(c.content(), ids, Matrix::translate(c.toMm(dx), c.toMm(dy)));
}

LONG groupShapes(Ctx& c, std::vector<LONG> ids) {
  Content& content = c.content();
  c.require(!ids.empty(), E_INVALIDARG);
  // Sorting puts the first member in page order at the front. Its place and parent receive the
  // group.
  sortInPageOrder(content, ids);
  // All on one page, and none inside another member.
  auto first = locate(content, ids.front());
  std::unordered_set<const ShapeData*> members;
  for (LONG id : ids) {
    const ShapeData* s = findShape(content, id);
    c.require(s != nullptr, E_INVALIDARG);
    members.insert(s);
  }
  for (LONG id : ids) {
    auto loc = locate(content, id);
    c.require(loc->page == first->page, E_INVALIDARG);
    // No member may have another member among its ancestors.
    for (const ShapeData* p = loc->node->parent; p; p = p->parent) c.require(!members.count(p), E_INVALIDARG);
  }
  // The group takes the first member's level; its members go one deeper.
  int height = 0;
  ShapeHeights heights(content.symbolHeights);
  for (const ShapeData* s : members) height = std::max(height, heights.of(*s));
  // The group adds one level above its tallest member, hence height + 1 from the first member's
  // level.
  requireNestingWithin(c, levelOf(*first->node), height + 1);
  // The group takes the first member's place; the members leave their parents
  // (a group they leave empty goes, which never is the new group's parent:
  // the first member's parent keeps the group).
  auto group = std::make_shared<ShapeData>();
  group->id = c.doc().takeId();
  group->type = 7;
  // The empty group is inserted before the members are extracted, so it takes the first member's
  // position while that member is still in the list.
  insertShape(content, ownerOf(*first), first->position(), group);
  std::vector<ShapePtr> taken;
  taken.reserve(ids.size());
  for (LONG id : ids) taken.push_back(extract(content, id, true));
  fillGroup(content, *group, std::move(taken));
  return group->id;
}

std::vector<LONG> rangeIds(Ctx& c, const std::vector<ShapeRef>& items, bool skipStale) {
  std::vector<LONG> ids;
  std::unordered_set<LONG> seen;
  for (const auto& item : items) {
    // An item is alive only if its document exists, is open and still holds the id.
    bool alive = item.doc && !item.doc->closed && exists(item.doc->content, item.id);
    if (!alive) {
      if (skipStale) continue;
      c.fail(E_FAIL);
    }
    // A node with no document accepts items from any document.
    c.require(item.doc == c.node().doc || !c.node().doc, E_INVALIDARG);
    // Duplicates are kept once, in the order first seen.
    if (seen.insert(item.id).second) ids.push_back(item.id);
  }
  return ids;
}

}  // namespace kxhost::detail
