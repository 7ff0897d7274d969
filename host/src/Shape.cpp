// Shape: identity, structure, attributes and selection.
#include "kxhost/Shape.h"

#include "Alive.h"
#include "ShapeSupport.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

// Validates a Shape passed as an argument and returns its id: an empty handle fails with
// E_POINTER, a node of another role or no longer alive fails with E_FAIL, and a shape whose
// document pointer differs from this node's fails with E_INVALIDARG.
LONG detail::argumentShape(Ctx& c, const Object& shape) {
  if (!shape) c.fail(E_POINTER);
  const RefNode& n = *shape.node();
  if (n.role != Role::Shape || !isAlive(n)) c.fail(E_FAIL);
  c.require(n.doc == c.node().doc, E_INVALIDARG);
  return n.id;
}

LONG Shapes::Count() const {
  return query(node_, "Shapes.Count", iid::Shapes, L"", [&](Ctx& c) -> LONG {
    Content& content = c.content();
    // RefNode::sub names the owner: a page counts across all its layers, a layer counts its own
    // list, a group counts this shape's members, and contents (the default) counts the container's
    // shapes, or 0 when there is no container; a page with layers of 2 and 3 shapes gives 5.
    switch (c.node().sub) {
      case OwnerPage: {
        PageData* p = findPage(content, c.node().id);
        size_t n = 0;
        for (const auto& l : p->layers) n += l.shapes.size();
        return static_cast<LONG>(n);
      }
      case OwnerLayer: return static_cast<LONG>(findLayer(content, c.node().id)->shapes.size());
      case OwnerGroup: return static_cast<LONG>(c.shape().members.size());
      default: {
        const ShapeData& s = c.shape();
        return s.container ? static_cast<LONG>(s.container->shapes.size()) : 0;
      }
    }
  });
}

namespace {

// The lists a collection spans, in order (a page's: its layers').
std::vector<const ShapeList*> collectionLists(Ctx& c) {
  // The pointers refer into the content, so callers read them within the same Ctx call.
  Content& content = c.content();
  std::vector<const ShapeList*> lists;
  switch (c.node().sub) {
    case OwnerPage:
      for (const auto& l : findPage(content, c.node().id)->layers) lists.push_back(&l.shapes);
      break;
    case OwnerLayer: lists.push_back(&findLayer(content, c.node().id)->shapes); break;
    case OwnerGroup: lists.push_back(&c.shape().members); break;
    default:
      if (c.shape().container) lists.push_back(&c.shape().container->shapes);
  }
  return lists;
}

std::vector<LONG> collectionIds(Ctx& c) {
  std::vector<LONG> ids;
  for (const ShapeList* list : collectionLists(c))
    for (const auto& s : *list) ids.push_back(s.id);
  return ids;
}

}  // namespace

Shape Shapes::Item(LONG index) const {
  return query(node_, "Shapes.Item", iid::Shapes, num(index), [&](Ctx& c) {
    // The index is 1-based and runs across the lists in order: index 4 over lists of sizes 2 and 3
    // starts with at = 3, passes the first list (at becomes 1) and picks the second item of the
    // second list.
    c.require(index >= 1, DISP_E_BADINDEX);
    auto at = static_cast<size_t>(index - 1);
    for (const ShapeList* list : collectionLists(c)) {
      if (at < list->size()) return shapeHandle(c, (*list)[at].id);
      at -= list->size();
    }
    // Past the end of the last list the index is out of range.
    c.fail(DISP_E_BADINDEX);
  });
}

ShapeRange Shapes::All() const {
  return query(node_, "Shapes.All", iid::Shapes, L"", [&](Ctx& c) {
    // The range is a snapshot of the ids at call time, each tagged with this document; later
    // changes to the collection do not update it.
    auto n = makeNode(c.node().core, Role::ShapeRange, c.docPtr());
    n->range = std::make_shared<std::vector<ShapeRef>>();
    for (LONG id : collectionIds(c)) n->range->push_back(ShapeRef{c.docPtr(), id});
    return ShapeRange(n);
  });
}

LONG Shape::Type() const {
  return query(node_, "Shape.Type", iid::Shape, L"", [&](Ctx& c) { return realShape(c).type; });
}

LONG Shape::StaticID() const {
  return query(node_, "Shape.StaticID", iid::Shape, L"", [&](Ctx& c) { return realShape(c).id; });
}

std::wstring Shape::Name() const {
  return query(node_, "Shape.Name", iid::Shape, L"", [&](Ctx& c) { return realShape(c).name; });
}

void Shape::SetName(const std::wstring& name) const {
  change(node_, "Shape.Name=", iid::Shape, quoted(name), [&](Ctx& c) {
    // realShape is called only for its side effects; its result is dropped, and editShape supplies
    // the shape to modify.
    realShape(c);
    c.editShape().name = name;
  });
}

kxhost::Layer Shape::Layer() const {
  return query(node_, "Shape.Layer", iid::Shape, L"", [&](Ctx& c) {
    realShape(c);
    Location loc = c.location();
    // A shape inside a container's contents reports a ContentsLayer node keyed by the enclosing
    // frame's id; any other shape reports the layer it sits on.
    if (loc.innerFrame)
      return kxhost::Layer(makeNode(c.node().core, Role::ContentsLayer, c.docPtr(), loc.innerFrame->id));
    return kxhost::Layer(makeNode(c.node().core, Role::Layer, c.docPtr(), loc.layer->id));
  });
}

Shape Shape::ParentGroup() const {
  return query(node_, "Shape.ParentGroup", iid::Shape, L"", [&](Ctx& c) {
    realShape(c);
    Location loc = c.location();
    // Only a group parent gives a handle; a shape directly on a layer or in contents gets an empty
    // Shape.
    return loc.parentKind == ParentKind::Group ? shapeHandle(c, loc.parent->id) : Shape();
  });
}

kxhost::Shapes Shape::Shapes() const {
  return query(node_, "Shape.Shapes", iid::Shape, L"", [&](Ctx& c) {
    realShape(c);
    // The collection is keyed by this shape's id with OwnerGroup, so Count and Item read its
    // members list.
    return kxhost::Shapes(makeNode(c.node().core, Role::Shapes, c.docPtr(), c.node().id, OwnerGroup));
  });
}

VARIANT_BOOL Shape::Locked() const {
  return query(node_, "Shape.Locked", iid::Shape, L"", [&](Ctx& c) { return toVB(realShape(c).locked); });
}

void Shape::SetLocked(VARIANT_BOOL locked) const {
  change(node_, "Shape.Locked=", iid::Shape, vb(locked), [&](Ctx& c) {
    realShape(c);
    c.editShape().locked = locked != 0;
  });
}

VARIANT_BOOL Shape::Selected() const {
  return query(node_, "Shape.Selected", iid::Shape, L"",
               [&](Ctx& c) { return toVB(c.doc().isSelected(realShape(c).id)); });
}

void Shape::CreateSelection() const {
  // Replaces the whole selection with this one shape, unlike AddToSelection.
  setting(node_, "Shape.CreateSelection", iid::Shape, L"",
          [&](Ctx& c) { c.doc().editSelection() = {realShape(c).id}; });
}

void Shape::AddToSelection() const {
  setting(node_, "Shape.AddToSelection", iid::Shape, L"", [&](Ctx& c) { c.doc().addToSelection(realShape(c).id); });
}

void Shape::ClearSelection() const {
  setting(node_, "Shape.ClearSelection", iid::Shape, L"", [&](Ctx& c) { c.doc().editSelection().clear(); });
}

kxhost::PowerClip Shape::PowerClip() const {
  return query(node_, "Shape.PowerClip", iid::Shape, L"", [&](Ctx& c) {
    const ShapeData& s = realShape(c);
    // Gives a handle only when the shape has a container holding at least one shape; an empty
    // container gives an empty PowerClip.
    return s.container && !s.container->shapes.empty()
               ? kxhost::PowerClip(makeNode(c.node().core, Role::PowerClip, c.docPtr(), s.id))
               : kxhost::PowerClip();
  });
}

// These sub-object handles are keyed by the shape's id and are made for any shape type; the typed
// variant below checks the type code first and returns an empty handle on a mismatch, so Text() on
// a type 3 shape is empty.
#define KX_SUB_OBJECT(Method, RoleName)                                                            \
  kxhost::Method Shape::Method() const {                                                           \
    return query(node_, "Shape." #Method, iid::Shape, L"", [&](Ctx& c) {                           \
      return kxhost::Method(makeNode(c.node().core, Role::RoleName, c.docPtr(), realShape(c).id)); \
    });                                                                                            \
  }
KX_SUB_OBJECT(Fill, Fill)
KX_SUB_OBJECT(Outline, Outline)
KX_SUB_OBJECT(Transparency, Transparency)
KX_SUB_OBJECT(Effects, Effects)
#undef KX_SUB_OBJECT

#define KX_TYPED_SUB_OBJECT(Method, RoleName, code)                                                     \
  kxhost::Method Shape::Method() const {                                                                \
    return query(node_, "Shape." #Method, iid::Shape, L"", [&](Ctx& c) {                                \
      const ShapeData& s = realShape(c);                                                                \
      return s.type == code ? kxhost::Method(makeNode(c.node().core, Role::RoleName, c.docPtr(), s.id)) \
                            : kxhost::Method();                                                         \
    });                                                                                                 \
  }
KX_TYPED_SUB_OBJECT(Bitmap, Bitmap, 5)
KX_TYPED_SUB_OBJECT(Text, Text, 6)
KX_TYPED_SUB_OBJECT(Symbol, Symbol, 23)
KX_TYPED_SUB_OBJECT(Curve, Curve, 3)
#undef KX_TYPED_SUB_OBJECT

VARIANT_BOOL Shape::OverprintFill() const {
  return query(node_, "Shape.OverprintFill", iid::Shape, L"", [&](Ctx& c) { return toVB(realShape(c).overprintFill); });
}

void Shape::SetOverprintFill(VARIANT_BOOL on) const {
  change(node_, "Shape.OverprintFill=", iid::Shape, vb(on), [&](Ctx& c) {
    realShape(c);
    // Any nonzero VARIANT_BOOL counts as true.
    c.editShape().overprintFill = on != 0;
  });
}

}  // namespace kxhost
