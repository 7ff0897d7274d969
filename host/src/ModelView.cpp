// Read-only access to a document's model for the renderer, the dump and tests.
#include "Alive.h"
#include "ContentOps.h"
#include "kxhost/Document.h"
#include "kxhost/Iids.h"
#include "kxhost/Model.h"
#include "kxhost/Shape.h"

namespace kxhost::model {

// Throws HostError directly: E_POINTER for an empty handle and E_FAIL when the node is no longer
// alive.
const Content& contentOf(const kxhost::Document& document) {
  if (!document) throw kx::HostError(E_POINTER, iid::Document);
  if (!detail::isAlive(*document.node())) throw kx::HostError(E_FAIL, iid::Document);
  return document.node()->doc->content;
}

std::set<LONG> selectionOf(const kxhost::Document& document) {
  // Called only for its checks; the selection comes back as a set, which drops order and
  // duplicates.
  contentOf(document);
  const auto& sel = document.node()->doc->selection();
  return std::set<LONG>(sel.begin(), sel.end());
}

const ShapeData* shapeOf(const kxhost::Shape& shape) {
  // Returns null rather than throwing for an empty, non-shape or dead handle, or when the id is
  // not found.
  if (!shape || shape.node()->role != detail::Role::Shape || !detail::isAlive(*shape.node())) return nullptr;
  return detail::findShape(shape.node()->doc->content, shape.node()->id);
}

}  // namespace kxhost::model
