/*
 * Keeps a document's shape tree and its three id indexes (shapes, layers, pages) in step, and
 * makes the recorded changes the API layer calls. Each change first edits the lists through
 * rawInsert or rawErase, which also fix each shape's parent or layer link and its index entry. It
 * then hands content.log a lambda that undoes it; these lambdas hold shared pointers to the nodes
 * they name and a reference to content, so the content must outlive the log. locate, the walks and
 * the page-order keys all read the links that link sets.
 */
#include "ContentOps.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kxhost::detail {

namespace {

// A Contents owner names the container of owner.shape, which must already exist; ownerFor creates
// it when needed.
ShapeList& listOfOwner(const Owner& o) {
  switch (o.kind) {
    case ParentKind::Layer: return o.layer->shapes;
    case ParentKind::Group: return o.shape->members;
    default: return o.shape->container->shapes;
  }
}

void link(ShapeData& s, const Owner& owner) {
  // A shape directly on a layer has no parent; a nested shape has no layer, and locate finds its
  // layer by climbing to the top.
  s.parent = owner.kind == ParentKind::Layer ? nullptr : owner.shape;
  s.layer = owner.kind == ParentKind::Layer ? owner.layer : nullptr;
}

void indexSubtree(Content& content, ShapeData& s, const Owner& owner) {
  link(s, owner);
  // Overwrites any entry under the same id, so the last node indexed with that id wins.
  content.index[s.id] = &s;
  for (ShapeData& m : s.members) indexSubtree(content, m, Owner{ParentKind::Group, nullptr, &s});
  if (s.container)
    for (ShapeData& c : s.container->shapes) indexSubtree(content, c, Owner{ParentKind::Contents, nullptr, &s});
}

void unindexSubtree(Content& content, const ShapeData& s) {
  // An entry is removed only when it still points at this node, so a node that now holds the id
  // elsewhere keeps its entry.
  auto it = content.index.find(s.id);
  if (it != content.index.end() && it->second == &s) content.index.erase(it);
  // A list may still hold a node that lives elsewhere now (an ungrouped
  // group's members): only what is still under this shape leaves the index.
  for (const ShapeData& m : s.members)
    if (m.parent == &s) unindexSubtree(content, m);
  if (s.container)
    for (const ShapeData& c : s.container->shapes)
      if (c.parent == &s) unindexSubtree(content, c);
}

void indexLayer(Content& content, LayerData& layer, PageData& page) {
  // Sets the layer's back link to its page, which locate and OrderKeys follow.
  layer.page = &page;
  content.layerIndex[layer.id] = &layer;
  for (ShapeData& s : layer.shapes) indexSubtree(content, s, Owner{ParentKind::Layer, &layer, nullptr});
}

void unindexLayer(Content& content, const LayerData& layer) {
  auto it = content.layerIndex.find(layer.id);
  if (it != content.layerIndex.end() && it->second == &layer) content.layerIndex.erase(it);
  for (const ShapeData& s : layer.shapes) unindexSubtree(content, s);
}

void indexPage(Content& content, PageData& page) {
  content.pageIndex[page.id] = &page;
  for (LayerData& l : page.layers) indexLayer(content, l, page);
}

void unindexPage(Content& content, const PageData& page) {
  auto it = content.pageIndex.find(page.id);
  if (it != content.pageIndex.end() && it->second == &page) content.pageIndex.erase(it);
  for (const LayerData& l : page.layers) unindexLayer(content, l);
}

// A shape coming into a list: a shape taken out to be put back elsewhere
// stayed in the index with everything under it, so only its own links change.
void enter(Content& content, ShapeData& s, const Owner& owner) {
  auto it = content.index.find(s.id);
  if (it != content.index.end() && it->second == &s)
    link(s, owner);
  else
    indexSubtree(content, s, owner);
}

// The list and place of a node, without recording anything.
void rawInsert(Content& content, const Owner& owner, size_t at, const ShapePtr& node) {
  ShapeList& list = listOfOwner(owner);
  // A place past the end appends: at 9 in a list of 3 inserts at 3.
  list.insertNode(std::min(at, list.size()), node);
  enter(content, *node, owner);
}

ShapePtr rawErase(Content& content, const Owner& owner, size_t at, bool moving = false) {
  ShapePtr node = listOfOwner(owner).eraseNode(at);
  // A moving shape keeps its index entries, so enter only relinks it when it is put back.
  if (!moving) unindexSubtree(content, *node);
  return node;
}

size_t positionIn(const ShapeList& list, const ShapeData* node) { return list.indexOf(node); }

// The shape whose list an owner names, held by records that name it.
std::shared_ptr<ShapeData> ownerHold(const Owner& o) { return o.shape ? o.shape->shared_from_this() : nullptr; }

// The node whose list an owner names, for the change log.
const void* ownerKey(const Owner& o) {
  // A layer owner is keyed by its layer and any other owner by its shape; a layer owner has a null
  // shape, so ownerHold gives null for it.
  return o.kind == ParentKind::Layer ? static_cast<const void*>(o.layer) : o.shape;
}

}  // namespace

std::optional<Location> locate(const Content& content, LONG id) {
  auto it = content.index.find(id);
  if (it == content.index.end()) return std::nullopt;
  ShapeData* s = it->second;
  Location loc;
  loc.node = s;
  // A parent of type 7 is a group, whose list is its members; any other parent holds the shape in
  // its container.
  if (s->parent) {
    loc.parent = s->parent;
    loc.parentKind = s->parent->type == 7 ? ParentKind::Group : ParentKind::Contents;
    loc.list = loc.parentKind == ParentKind::Group ? &s->parent->members : &s->parent->container->shapes;
  } else {
    loc.list = &s->layer->shapes;
  }
  ShapeData* top = s;
  // innerFrame is the first non-group ancestor met on the way up, so the nearest enclosing frame.
  // The climb ends at the top shape, whose layer and page serve the whole chain.
  while (top->parent) {
    if (!loc.innerFrame && top->parent->type != 7) loc.innerFrame = top->parent;
    top = top->parent;
  }
  loc.layer = top->layer;
  loc.page = loc.layer->page;
  return loc;
}

bool exists(const Content& content, LONG id) { return content.index.count(id) != 0; }

const ShapeData* findShape(const Content& content, LONG id) {
  auto it = content.index.find(id);
  return it == content.index.end() ? nullptr : it->second;
}

LayerData* findLayer(const Content& content, LONG id, PageData** pageOut) {
  auto it = content.layerIndex.find(id);
  if (it == content.layerIndex.end()) return nullptr;
  if (pageOut) *pageOut = it->second->page;
  return it->second;
}

PageData* findPage(const Content& content, LONG id) {
  auto it = content.pageIndex.find(id);
  return it == content.pageIndex.end() ? nullptr : it->second;
}

int pageNumber(const Content& content, LONG pageId) {
  const PageData* page = findPage(content, pageId);
  if (!page) return -1;
  if (page == &content.master) return 0;
  return static_cast<int>(content.pages.indexOf(page) + 1);
}

PageData& activePage(Content& content) {
  // Falls back to the first page when the active id names no page, and to the master when there
  // are no pages.
  if (PageData* p = findPage(content, content.activePage)) return *p;
  return content.pages.empty() ? content.master : content.pages.front();
}

bool walk(const ShapeList& list, bool intoGroups, bool intoContents, const Visit& fn) {
  for (const ShapeData& s : list) {
    if (!fn(s)) return false;
    // A shape is visited before its members, then its container's contents; a false from any depth
    // stops every level above it.
    if (intoGroups && s.type == 7 && !walk(s.members, intoGroups, intoContents, fn)) return false;
    if (intoContents && s.container && !walk(s.container->shapes, intoGroups, intoContents, fn)) return false;
  }
  return true;
}

void walkPage(const PageData& page, bool intoGroups, bool intoContents, const Visit& fn) {
  for (const LayerData& layer : page.layers)
    if (!walk(layer.shapes, intoGroups, intoContents, fn)) return;
}

void walkAll(const Content& content, const Visit& fn) {
  bool go = true;
  // walkPage returns nothing, so the last answer of fn is kept here to stop before the next page.
  auto guarded = [&](const ShapeData& s) { return go = fn(s); };
  walkPage(content.master, true, true, guarded);
  for (const PageData& page : content.pages) {
    if (!go) return;
    walkPage(page, true, true, guarded);
  }
}

namespace {

// Page-order keys: the path of positions from the page down to the shape.
class OrderKeys {
 public:
  explicit OrderKeys(const Content& content) : content_(content) {}

  // The key is built from the shape upward and then reversed: page number, layer index, place in
  // the layer, then one place per level down. A group's key is a prefix of its members' keys, so
  // vector comparison puts the group first: [1, 0, 2] comes before [1, 0, 2, 0].
  std::vector<long> key(LONG id) {
    auto loc = locate(content_, id);
    // An id that is not indexed gets the one-element key kMissing.
    if (!loc) return {kMissing};
    std::vector<long> path;
    const ShapeData* s = loc->node;
    while (s->parent) {
      const ShapeList& list = s->parent->type == 7 ? s->parent->members : s->parent->container->shapes;
      path.push_back(position(list, s));
      s = s->parent;
    }
    path.push_back(position(s->layer->shapes, s));
    const PageData* page = s->layer->page;
    path.push_back(static_cast<long>(page->layers.indexOf(s->layer)));
    path.push_back(pageNumber(content_, page->id));
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  static constexpr long kMissing = 1L << 40;

  // A node list finds a place at a small cost; a list asked for many places
  // gets a position table, so sorting many of its shapes stays linear.
  long position(const ShapeList& list, const ShapeData* s) {
    // A list of under 32 shapes is scanned each time. A longer list counts its asks and builds the
    // table once the asks times 32 reach its size: for 320 shapes the first 9 asks scan and the
    // 10th builds the table.
    if (list.size() < 32) return static_cast<long>(list.indexOf(s));
    Table& t = tables_[&list];
    if (t.places.empty()) {
      if (++t.asked * 32 < list.size()) return static_cast<long>(list.indexOf(s));
      t.places.reserve(list.size());
      long i = 0;
      for (const ShapeData& m : list) t.places[&m] = i++;
    }
    auto it = t.places.find(s);
    // A node not in the list gets the list's size as its place.
    return it == t.places.end() ? static_cast<long>(list.size()) : it->second;
  }

  struct Table {
    // The asks answered by scanning before the table was built.
    size_t asked = 0;
    std::unordered_map<const ShapeData*, long> places;
  };
  const Content& content_;
  // Keyed by list address and kept for the life of this OrderKeys, so the tables hold only while
  // the tree is unchanged; each sort builds its own.
  std::unordered_map<const ShapeList*, Table> tables_;
};

}  // namespace

void sortInPageOrder(const Content& content, std::vector<LONG>& ids) {
  if (ids.size() < 2) return;
  OrderKeys keys(content);
  std::vector<std::pair<std::vector<long>, LONG>> keyed;
  keyed.reserve(ids.size());
  for (LONG id : ids) keyed.emplace_back(keys.key(id), id);
  // The sort is stable, so ids with equal keys, such as duplicates or several missing ones, keep
  // their input order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

bool beforeInPageOrder(const Content& content, LONG a, LONG b) {
  OrderKeys keys(content);
  // Each call builds fresh keys, and no tables are kept between calls.
  return keys.key(a) < keys.key(b);
}

ShapeData& editShape(Content& content, const ShapeData& shape) {
  auto& s = const_cast<ShapeData&>(shape);
  // The shape's old fields are kept in the log before the caller gets a writable reference, so the
  // caller may change any field.
  if (content.log) content.log->keepFields(s);
  return s;
}

void setContainerLock(Content& content, const ShapeData& frame, bool lock) {
  auto& s = const_cast<ShapeData&>(frame);
  // Nothing is recorded when the frame has no container or the lock already has this value.
  if (!s.container || s.container->lock == lock) return;
  if (content.log) content.log->keep(s, s.container->lock);
  s.container->lock = lock;
}

void insertShape(Content& content, const Owner& owner, size_t at, ShapePtr node) {
  // The undo looks up the node's place when it runs, since later inserts or erases may have moved
  // it.
  rawInsert(content, owner, at, node);
  // Records keep the shapes they name alive, whatever else lets go of them.
  if (content.log)
    content.log->inserted([&content, owner, hold = ownerHold(owner),
                           node] { rawErase(content, owner, positionIn(listOfOwner(owner), node.get())); },
                          node.get(), ownerKey(owner));
}

ShapePtr insertShape(Content& content, const Owner& owner, size_t at, ShapeData value) {
  auto node = std::make_shared<ShapeData>(std::move(value));
  insertShape(content, owner, at, node);
  return node;
}

Owner ownerOf(const Location& loc) {
  if (loc.parentKind == ParentKind::Layer) return Owner{ParentKind::Layer, loc.layer, nullptr};
  return Owner{loc.parentKind, nullptr, loc.parent};
}

namespace {

// Gives a frame an (empty) container, or takes an empty one away; recorded.
void setHasContainer(Content& content, ShapeData& frame, bool has) {
  // No change and no record when the frame already has, or already lacks, a container as asked.
  if (frame.container.has_value() == has) return;
  if (has) {
    frame.container.emplace();
    if (content.log) content.log->record([hold = frame.shared_from_this()] { hold->container.reset(); }, &frame);
  } else {
    // The lock is saved so that an undo gives back a container with the same lock; extract removes
    // a container only once it is empty.
    bool lock = frame.container->lock;
    frame.container.reset();
    if (content.log)
      content.log->record(
          [hold = frame.shared_from_this(), lock] {
            hold->container.emplace();
            hold->container->lock = lock;
          },
          &frame);
  }
}

}  // namespace

namespace {

ShapePtr eraseRecorded(Content& content, const Owner& owner, size_t at, bool moving = false) {
  // The undo puts the node back at the index it was erased from, and rawInsert clamps that index
  // if the list has since shrunk.
  ShapePtr node = rawErase(content, owner, at, moving);
  if (content.log)
    content.log->erased([&content, owner, hold = ownerHold(owner), at, node] { rawInsert(content, owner, at, node); },
                        node.get(), ownerKey(owner));
  return node;
}

}  // namespace

ShapePtr extract(Content& content, LONG id, bool moving) {
  // The id must be indexed, because the location is used without a check; removeShape checks this
  // before calling.
  auto loc = locate(content, id);
  ShapePtr node = eraseRecorded(content, ownerOf(*loc), loc->position(), moving);
  // A group emptied here is removed in turn, which can empty and remove its own parent group
  // further up the chain.
  if (loc->list->empty() && loc->parent) {
    if (loc->parentKind == ParentKind::Group) {
      removeShape(content, loc->parent->id);
    } else {
      setHasContainer(content, *loc->parent, false);
      // An edited container that vanished can no longer be edited.
      auto& stack = content.editStack;
      auto it = std::find(stack.begin(), stack.end(), loc->parent->id);
      // The edit stack is cut at this frame, dropping it and every entry after it; editValue keeps
      // the old stack first.
      if (it != stack.end()) editValue(content, stack).erase(it, stack.end());
    }
  }
  return node;
}

void removeShape(Content& content, LONG id) {
  if (exists(content, id)) extract(content, id);
}

void replaceInPlace(Content& content, LONG id, const ShapeList& parts) {
  auto loc = locate(content, id);
  Owner owner = ownerOf(*loc);
  // The shape is erased without moving, so it leaves the index; the parts then take its place in
  // order, front first.
  size_t at = loc->position();
  eraseRecorded(content, owner, at);
  for (size_t i = 0; i < parts.size(); ++i) insertShape(content, owner, at + i, parts.node(i));
}

void fillGroup(Content& content, ShapeData& group, std::vector<ShapePtr> members) {
  group.members.assignNodes(std::move(members));
  const Owner owner{ParentKind::Group, nullptr, &group};
  // Each member enters the index, or is only relinked if it was moving, with this group as parent.
  // The undo unindexes the members and empties the list, leaving the group itself in place.
  for (ShapeData& m : group.members) enter(content, m, owner);
  if (content.log)
    content.log->record(
        [&content, hold = group.shared_from_this()] {
          for (const ShapeData& m : hold->members) unindexSubtree(content, m);
          hold->members.clear();
        },
        &group);
}

std::vector<LONG> ungroupInPlace(Content& content, LONG groupId) {
  auto loc = locate(content, groupId);
  Owner owner = ownerOf(*loc);
  size_t at = loc->position();
  // The detached group keeps its member list, so an undo puts it back whole.
  ShapePtr group = eraseRecorded(content, owner, at);
  std::vector<LONG> ids;
  // Erasing the group unindexed the members too, since they still pointed at it; insertShape
  // indexes each one anew under the group's owner. After that their parent is no longer the group,
  // so unindexing the detached group later leaves them alone.
  for (size_t i = 0; i < group->members.size(); ++i) {
    ids.push_back(group->members[i].id);
    insertShape(content, owner, at + i, group->members.node(i));
  }
  return ids;
}

std::optional<Owner> ownerFor(Content& content, ParentKind kind, LONG id) {
  if (kind == ParentKind::Layer) {
    LayerData* layer = findLayer(content, id);
    if (!layer) return std::nullopt;
    return Owner{ParentKind::Layer, layer, nullptr};
  }
  // For a group the shape must have type 7. For contents, any located shape without a container
  // gets an empty one, and that is recorded even if the caller then inserts nothing.
  auto loc = locate(content, id);
  if (!loc) return std::nullopt;
  ShapeData* s = loc->node;
  if (kind == ParentKind::Group) {
    if (s->type != 7) return std::nullopt;
  } else {
    setHasContainer(content, *s, true);
  }
  return Owner{kind, nullptr, s};
}

void insertPage(Content& content, size_t at, std::shared_ptr<PageData> page) {
  PageData* raw = page.get();
  // The page and everything on it are indexed before it joins the list; the undo finds it by
  // pointer when it runs.
  indexPage(content, *page);
  content.pages.insertNode(at, std::move(page));
  if (content.log)
    content.log->record([&content, raw] {
      auto node = content.pages.eraseNode(content.pages.indexOf(raw));
      unindexPage(content, *node);
    });
}

void erasePage(Content& content, size_t at) {
  // The log is told before the page leaves. The undo reindexes the detached page and puts it back
  // at the same index.
  if (content.log) content.log->removedPageOrLayer();
  auto node = content.pages.eraseNode(at);
  unindexPage(content, *node);
  if (content.log)
    content.log->record([&content, at, node] {
      indexPage(content, *node);
      content.pages.insertNode(at, node);
    });
}

void insertLayer(Content& content, PageData& page, size_t at, std::shared_ptr<LayerData> layer) {
  LayerData* raw = layer.get();
  // Follows the same order as for pages; the undo captures the page by reference, so that page
  // must outlive the log.
  indexLayer(content, *layer, page);
  page.layers.insertNode(at, std::move(layer));
  if (content.log)
    content.log->record([&content, &page, raw] {
      auto node = page.layers.eraseNode(page.layers.indexOf(raw));
      unindexLayer(content, *node);
    });
}

void eraseLayer(Content& content, PageData& page, size_t at) {
  if (content.log) content.log->removedPageOrLayer();
  auto node = page.layers.eraseNode(at);
  unindexLayer(content, *node);
  if (content.log)
    content.log->record([&content, &page, at, node] {
      indexLayer(content, *node, page);
      page.layers.insertNode(at, node);
    });
}

namespace {

void transformRecorded(ShapeData& s, const Matrix& t, ChangeLog* log) {
  // A group's own matrix is not changed; the transform passes to its members.
  if (s.type == 7) {
    for (ShapeData& m : s.members) transformRecorded(m, t, log);
    return;
  }
  // A shape with sub-shapes keeps all its fields, because its sub-shapes are then changed without
  // records of their own; any other shape keeps only its matrix.
  if (log && !s.subShapes.empty()) {
    log->keepFields(s);
  } else if (log) {
    log->keepMatrix(s);
  }
  // The transform is applied after the shape's own matrix, in page space.
  s.m = t * s.m;
  for (ShapeData& sub : s.subShapes) transformRecorded(sub, t, nullptr);
  // Contents move with their frame only when the container's lock is set.
  if (s.container && s.container->lock)
    for (ShapeData& c : s.container->shapes) transformRecorded(c, t, log);
}

}  // namespace

void transformInTree(Content& content, const ShapeData& shape, const Matrix& t) {
  transformRecorded(const_cast<ShapeData&>(shape), t, content.log);
}

void transformShape(ShapeData& shape, const Matrix& t) { transformRecorded(shape, t, nullptr); }

void renumber(ShapeData& s, DocState& doc) {
  // Every node gets a fresh id, sub-shapes included; the label is edited only when it is not
  // empty.
  s.id = doc.takeId();
  if (!s.extras->label.empty()) s.extras.edit().label.clear();
  for (ShapeData& m : s.members) renumber(m, doc);
  for (ShapeData& m : s.subShapes) renumber(m, doc);
  if (s.container)
    for (ShapeData& m : s.container->shapes) renumber(m, doc);
}

void indexContent(Content& content) {
  // All three indexes are rebuilt from scratch, the master before the pages.
  content.index.clear();
  content.layerIndex.clear();
  content.pageIndex.clear();
  indexPage(content, content.master);
  for (PageData& p : content.pages) indexPage(content, p);
}

model::Point referencePointOf(const Box& b, LONG code) {
  // Codes 1 to 8 go round the box: 1 top right, 3 top left, 5 bottom left, 7 bottom right, with
  // each even code at the middle of the side between its neighbours. Any other code, 9 included,
  // gives the centre.
  switch (code) {
    case 1: return {b.right, b.top};
    case 2: return {b.centerX(), b.top};
    case 3: return {b.left, b.top};
    case 4: return {b.left, b.centerY()};
    case 5: return {b.left, b.bottom};
    case 6: return {b.centerX(), b.bottom};
    case 7: return {b.right, b.bottom};
    case 8: return {b.right, b.centerY()};
    default: return {b.centerX(), b.centerY()};
  }
}

bool isInside(const Content& content, LONG id, LONG ancestorId) {
  // A shape counts as inside itself, even when the id is not indexed.
  if (id == ancestorId) return true;
  const ShapeData* s = findShape(content, id);
  const ShapeData* ancestor = findShape(content, ancestorId);
  if (!s || !ancestor) return false;
  // Only parent links are followed, so the climb stops at the shape that lies directly on a layer.
  for (const ShapeData* p = s->parent; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

void pruneEditStack(Content& content) {
  auto& stack = content.editStack;
  // Cut at the first entry that is gone or has lost its container, dropping everything after it
  // too.
  for (size_t i = 0; i < stack.size(); ++i) {
    const ShapeData* s = findShape(content, stack[i]);
    if (!s || !s->container) {
      editValue(content, stack).resize(i);
      return;
    }
  }
}

void pruneSelection(DocState& doc) {
  auto gone = [&](LONG id) { return !exists(doc.content, id); };
  // editSelection is reached only when some id is gone, so an unchanged selection is left as it
  // is.
  if (std::none_of(doc.selection().begin(), doc.selection().end(), gone)) return;
  auto& sel = doc.editSelection();
  sel.erase(std::remove_if(sel.begin(), sel.end(), gone), sel.end());
}

}  // namespace kxhost::detail
