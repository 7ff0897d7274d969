// Shape structure: duplicate, delete, move to layer, order, group, containers.
#include "Alive.h"
#include "Nesting.h"
#include "ShapeSupport.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

namespace detail {

// Checks a layer handle and names the list it stands for. A null handle fails with E_POINTER, a
// node no longer alive fails with E_FAIL, and a node from another document fails with
// E_INVALIDARG. A ContentsLayer node names a container's contents, keyed by the container shape's
// id; any other node names the layer by its own id.
LayerTarget layerTarget(Ctx& c, const kxhost::Layer& layer) {
  if (!layer) c.fail(E_POINTER);
  const RefNode& n = *layer.node();
  if (!isAlive(n)) c.fail(E_FAIL);
  c.require(n.doc == c.node().doc, E_INVALIDARG);
  return {n.role == Role::ContentsLayer ? ParentKind::Contents : ParentKind::Layer, n.id};
}

// Moves a shape frontmost into the target list; page coordinates stay.
void moveFront(Ctx& c, LONG id, const LayerTarget& target) {
  Content& content = c.content();
  std::optional<bool> lock;
  if (target.kind == ParentKind::Contents) {
    // A shape moved into a container that lies within it would become its own ancestor, so the
    // move is refused.
    c.require(!isInside(content, target.id, id), E_INVALIDARG);
    const ShapeData* frame = findShape(content, target.id);
    // In a container the shape starts one level below the frame, so its height is checked from
    // that level before anything moves.
    if (frame) requireNestingWithin(c, levelOf(*frame) + 1, shapeHeight(content, *findShape(content, id)));
    // The container's lock is read before the move and set again after the insertion, so the
    // container keeps the lock it had.
    if (frame && frame->container) lock = frame->container->lock;
  }
  ShapePtr s = extract(content, id, true);
  auto owner = ownerFor(content, target.kind, target.id);
  if (!owner) c.fail(E_FAIL);
  insertShape(content, *owner, 0, std::move(s));
  if (lock) setContainerLock(content, *findShape(content, target.id), *lock);
}

}  // namespace detail

Shape Shape::Duplicate(double dx, double dy) const {
  // The copy gets fresh ids from the document through renumber and is offset by dx and dy,
  // converted to mm. It then goes into the original's list at the original's position.
  return change(node_, "Shape.Duplicate", iid::Shape, joinArgs({num(dx), num(dy)}), [&](Ctx& c) {
    realShape(c);
    Location loc = c.location();
    ShapeData copy = loc.shape();
    renumber(copy, c.doc());
    transformShape(copy, Matrix::translate(c.toMm(dx), c.toMm(dy)));
    // The id is read before the copy is moved into insertShape.
    LONG id = copy.id;
    insertShape(c.content(), ownerOf(loc), loc.position(), std::move(copy));
    return shapeHandle(c, id);
  });
}

void Shape::Delete() const {
  // realShape makes the selection pseudo-shape fail with E_NOTIMPL before anything is removed.
  change(node_, "Shape.Delete", iid::Shape, L"", [&](Ctx& c) { removeShape(c.content(), realShape(c).id); });
}

void Shape::MoveToLayer(const kxhost::Layer& layer) const {
  change(node_, "Shape.MoveToLayer", iid::Shape, L"", [&](Ctx& c) {
    LONG id = realShape(c).id;
    moveFront(c, id, layerTarget(c, layer));
  });
}

namespace {

// Places the shape next to the target in the target's list: at the target's position for front,
// one after it for back. Position 0 is frontmost, as moveFront's insert at 0 shows. The shape is
// extracted before the target is located, so the position is read from the list without the shape.
// In [A, S, T], ordering S back of T removes S, finds T at 1 and inserts at 2, giving [A, T, S].
void orderRelative(Ctx& c, const Shape& target, bool front) {
  LONG id = realShape(c).id;
  LONG t = argumentShape(c, target);
  if (t == id) return;
  c.require(!isInside(c.content(), t, id), E_INVALIDARG);
  // The shape becomes the target's sibling, so its height is checked from the target's own level,
  // not one below it.
  requireNestingWithin(c, levelOf(*findShape(c.content(), t)), shapeHeight(c.content(), c.shape()));
  ShapePtr s = extract(c.content(), id, true);
  auto loc = locate(c.content(), t);
  if (!loc) c.fail(E_FAIL);
  insertShape(c.content(), ownerOf(*loc), loc->position() + (front ? 0 : 1), std::move(s));
}

void orderStep(Ctx& c, bool forward) {
  realShape(c);
  Location loc = c.location();
  size_t n = loc.list->size();
  size_t at = loc.position();
  // Forward means toward index 0. Nothing changes at either end; with 3 shapes, moving the one at
  // 2 back returns because 2 + 1 >= 3.
  if (forward ? at == 0 : at + 1 >= n) return;
  // Swapping with a neighbour: take it out and put it back one place over.
  Owner owner = ownerOf(loc);
  ShapePtr s = extract(c.content(), loc.shape().id, true);
  insertShape(c.content(), owner, forward ? at - 1 : at + 1, std::move(s));
}

}  // namespace

void Shape::OrderFrontOf(const Shape& target) const {
  change(node_, "Shape.OrderFrontOf", iid::Shape, L"", [&](Ctx& c) { orderRelative(c, target, true); });
}

void Shape::OrderBackOf(const Shape& target) const {
  change(node_, "Shape.OrderBackOf", iid::Shape, L"", [&](Ctx& c) { orderRelative(c, target, false); });
}

void Shape::OrderForwardOne() const {
  change(node_, "Shape.OrderForwardOne", iid::Shape, L"", [&](Ctx& c) { orderStep(c, true); });
}

void Shape::OrderBackOne() const {
  change(node_, "Shape.OrderBackOne", iid::Shape, L"", [&](Ctx& c) { orderStep(c, false); });
}

Shape Shape::Group() const {
  return change(node_, "Shape.Group", iid::Shape, L"", [&](Ctx& c) {
    // Only the selection can be grouped. Afterwards the selection holds just the new group.
    if (!isSelection(c)) c.fail(E_NOTIMPL);
    LONG id = groupShapes(c, c.doc().selection());
    c.doc().editSelection() = {id};
    return shapeHandle(c, id);
  });
}

void Shape::Ungroup() const {
  change(node_, "Shape.Ungroup", iid::Shape, L"", [&](Ctx& c) {
    // Only type 7, the type groupShapes gives a new group, can be ungrouped.
    c.require(realShape(c).type == 7, E_INVALIDARG);
    ungroupInPlace(c.content(), c.node().id);
  });
}

void Shape::AddToPowerClip(const Shape& frame, VARIANT_BOOL centre) const {
  change(node_, "Shape.AddToPowerClip", iid::Shape, vb(centre), [&](Ctx& c) {
    LONG id = realShape(c).id;
    LONG f = argumentShape(c, frame);
    Content& content = c.content();
    // The frame may not lie within the shape being put into it.
    c.require(!isInside(content, f, id), E_INVALIDARG);
    LONG frameType = findShape(content, f)->type;
    c.require(frameType != 7 && frameType != 9, E_INVALIDARG);
    // The shape goes one level below the frame, so its height is checked from there.
    requireNestingWithin(c, levelOf(*findShape(content, f)) + 1, shapeHeight(c.content(), c.shape()));
    // With centre, the shape's box centre is first moved onto the frame's box centre. A shape
    // centred at (10, 10) with a frame centred at (30, 20) is translated by (20, 10).
    if (centre) {
      Box own = unionBox(content, {id}), to = unionBox(content, {f});
      applyTo(content, {id}, Matrix::translate(to.centerX() - own.centerX(), to.centerY() - own.centerY()));
    }
    ShapePtr s = extract(content, id, true);
    auto owner = ownerFor(content, ParentKind::Contents, f);
    if (!owner) c.fail(E_FAIL);
    // The shape goes frontmost, at position 0 of the frame's contents.
    insertShape(content, *owner, 0, std::move(s));
  });
}

}  // namespace kxhost
