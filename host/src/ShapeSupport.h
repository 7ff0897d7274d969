#pragma once
// Helpers shared by the shape files.
#include "Transform.h"

namespace kxhost::detail {

inline bool isSelection(Ctx& c) { return c.node().role == Role::SelectionShape; }

// A call the selection pseudo-shape does not support.
inline const ShapeData& realShape(Ctx& c) {
  if (isSelection(c)) c.fail(E_NOTIMPL);
  return c.shape();
}

// The shapes a geometry call acts on: the shape, or the selected shapes.
inline std::vector<LONG> actedOn(Ctx& c) {
  if (isSelection(c)) return c.doc().selection();
  return {c.node().id};
}

// The live shape behind another handle argument (null -> E_POINTER, stale -> E_FAIL,
// another document -> E_INVALIDARG).
LONG argumentShape(Ctx& c, const kxhost::Object& shape);

inline kxhost::Shape shapeHandle(Ctx& c, LONG id) {
  return kxhost::Shape(makeNode(c.node().core, Role::Shape, c.docPtr(), id));
}

// The list a layer handle names (a layer, or a container's contents); checks the handle.
struct LayerTarget {
  ParentKind kind;
  LONG id;
};
LayerTarget layerTarget(Ctx& c, const kxhost::Layer& layer);
// Moves a shape frontmost into the target list; page coordinates stay.
void moveFront(Ctx& c, LONG id, const LayerTarget& target);

}  // namespace kxhost::detail
