#include "Transform.h"

#include <algorithm>

namespace kxhost::detail {

Box unionBox(Content& content, const std::vector<LONG>& ids) {
  Box box;
  bool first = true;
  for (LONG id : ids) {
    auto loc = locate(content, id);
    if (!loc) continue;
    Box b = model::boxOf(loc->shape(), content);
    box = first ? b : box.unite(b);
    first = false;
  }
  return box;
}

namespace {

// Whether transforming `carrier` transforms `id` too: a member of a group, or
// contents of a container whose flag is set.
bool carries(const ShapeData& carrier, LONG id) {
  for (const ShapeData& m : carrier.members)
    if (m.id == id || carries(m, id)) return true;
  if (carrier.container && carrier.container->lock)
    for (const ShapeData& c : carrier.container->shapes)
      if (c.id == id || carries(c, id)) return true;
  return false;
}

}  // namespace

void applyTo(Content& content, const std::vector<LONG>& ids, const Matrix& t) {
  for (LONG id : ids) {
    // A shape carried by another listed shape (a recursive find lists a group
    // and its members) moves with it, not a second time.
    bool carried = std::any_of(ids.begin(), ids.end(), [&](LONG other) {
      auto loc = other == id ? std::nullopt : locate(content, other);
      return loc && carries(loc->shape(), id);
    });
    if (carried) continue;
    if (auto loc = locate(content, id)) transformShape(loc->shape(), t);
  }
}

Matrix scaleAbout(model::Point p, double sx, double sy) {
  return Matrix::translate(p.x, p.y) * Matrix::scale(sx, sy) * Matrix::translate(-p.x, -p.y);
}

double boxEdge(Ctx& c, const std::vector<LONG>& ids, char edge) {
  Box b = unionBox(c.content(), ids);
  switch (edge) {
    case 'L': return c.fromMm(b.left);
    case 'R': return c.fromMm(b.right);
    case 'T': return c.fromMm(b.top);
    case 'B': return c.fromMm(b.bottom);
    case 'W': return c.fromMm(b.width());
    default: return c.fromMm(b.height());
  }
}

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
  model::Point p = referencePointOf(unionBox(c.content(), ids), c.doc().referencePoint);
  return c.fromMm(x ? p.x : p.y);
}

void setPosition(Ctx& c, const std::vector<LONG>& ids, std::optional<double> x, std::optional<double> y) {
  model::Point p = referencePointOf(unionBox(c.content(), ids), c.doc().referencePoint);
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
  std::sort(ids.begin(), ids.end(),
            [&](LONG a, LONG b) { return pageOrderIndex(content, a) < pageOrderIndex(content, b); });
  // All on one page, and none inside another member.
  auto first = locate(content, ids.front());
  for (LONG id : ids) {
    auto loc = locate(content, id);
    c.require(loc && loc->page == first->page, E_INVALIDARG);
    for (LONG other : ids) c.require(other == id || !isInside(content, id, other), E_INVALIDARG);
  }
  // The group takes the first member's place; later members leave their parents.
  ShapeData group;
  group.id = c.doc().takeId();
  group.type = 7;
  ShapeData firstShape = std::move(first->shape());
  first->shape() = ShapeData();
  first->shape().id = group.id;
  first->shape().type = 7;
  group.members.push_back(std::move(firstShape));
  // Keep the placeholder group alive with a temporary member while others are extracted.
  for (size_t i = 1; i < ids.size(); ++i) group.members.push_back(extract(content, ids[i]));
  auto loc = locate(content, group.id);
  c.require(loc.has_value(), E_FAIL);
  loc->shape() = std::move(group);
  return loc->shape().id;
}

std::vector<LONG> rangeIds(Ctx& c, const std::vector<ShapeRef>& items, bool skipStale) {
  std::vector<LONG> ids;
  for (const auto& item : items) {
    bool alive = item.doc && !item.doc->closed && exists(item.doc->content, item.id);
    if (!alive) {
      if (skipStale) continue;
      c.fail(E_FAIL);
    }
    c.require(item.doc == c.node().doc || !c.node().doc, E_INVALIDARG);
    if (std::find(ids.begin(), ids.end(), item.id) == ids.end()) ids.push_back(item.id);
  }
  return ids;
}

}  // namespace kxhost::detail
