#include "ContentOps.h"

#include <algorithm>

namespace kxhost::detail {

namespace {

bool locateIn(std::vector<ShapeData>& list, LONG id, Location& loc) {
  for (size_t i = 0; i < list.size(); ++i) {
    ShapeData& s = list[i];
    if (s.id == id) {
      loc.list = &list;
      loc.index = i;
      return true;
    }
    if (s.type == 7) {
      Location inner = loc;
      inner.parentKind = ParentKind::Group;
      inner.parent = &s;
      if (locateIn(s.members, id, inner)) {
        loc = inner;
        return true;
      }
    }
    if (s.container) {
      Location inner = loc;
      inner.parentKind = ParentKind::Contents;
      inner.parent = &s;
      inner.innerFrame = &s;
      if (locateIn(s.container->shapes, id, inner)) {
        loc = inner;
        return true;
      }
    }
  }
  return false;
}

std::optional<Location> locateInPage(PageData& page, LONG id) {
  for (LayerData& layer : page.layers) {
    Location loc;
    loc.page = &page;
    loc.layer = &layer;
    if (locateIn(layer.shapes, id, loc)) return loc;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Location> locate(Content& content, LONG id) {
  if (id <= 0) return std::nullopt;
  if (auto loc = locateInPage(content.master, id)) return loc;
  for (PageData& page : content.pages)
    if (auto loc = locateInPage(page, id)) return loc;
  return std::nullopt;
}

bool exists(Content& content, LONG id) { return locate(content, id).has_value(); }

LayerData* findLayer(Content& content, LONG id, PageData** pageOut) {
  auto search = [&](PageData& page) -> LayerData* {
    for (LayerData& layer : page.layers)
      if (layer.id == id) {
        if (pageOut) *pageOut = &page;
        return &layer;
      }
    return nullptr;
  };
  if (LayerData* l = search(content.master)) return l;
  for (PageData& page : content.pages)
    if (LayerData* l = search(page)) return l;
  return nullptr;
}

PageData* findPage(Content& content, LONG id) {
  if (content.master.id == id) return &content.master;
  for (PageData& page : content.pages)
    if (page.id == id) return &page;
  return nullptr;
}

int pageNumber(const Content& content, LONG pageId) {
  if (content.master.id == pageId) return 0;
  for (size_t i = 0; i < content.pages.size(); ++i)
    if (content.pages[i].id == pageId) return static_cast<int>(i + 1);
  return -1;
}

PageData& activePage(Content& content) {
  if (PageData* p = findPage(content, content.activePage)) return *p;
  return content.pages.empty() ? content.master : content.pages.front();
}

bool walk(std::vector<ShapeData>& list, bool intoGroups, bool intoContents,
          const std::function<bool(ShapeData&)>& fn) {
  for (ShapeData& s : list) {
    if (!fn(s)) return false;
    if (intoGroups && s.type == 7 && !walk(s.members, intoGroups, intoContents, fn)) return false;
    if (intoContents && s.container && !walk(s.container->shapes, intoGroups, intoContents, fn)) return false;
  }
  return true;
}

void walkPage(PageData& page, bool intoGroups, bool intoContents, const std::function<bool(ShapeData&)>& fn) {
  for (LayerData& layer : page.layers)
    if (!walk(layer.shapes, intoGroups, intoContents, fn)) return;
}

void walkAll(Content& content, const std::function<bool(ShapeData&)>& fn) {
  bool go = true;
  auto guarded = [&](ShapeData& s) { return go = fn(s); };
  walkPage(content.master, true, true, guarded);
  for (PageData& page : content.pages) {
    if (!go) return;
    walkPage(page, true, true, guarded);
  }
}

long pageOrderIndex(Content& content, LONG id) {
  long n = 0, found = -1;
  auto visit = [&](ShapeData& s) {
    if (s.id == id) {
      found = n;
      return false;
    }
    ++n;
    return true;
  };
  walkPage(content.master, true, true, visit);
  for (PageData& page : content.pages) {
    if (found >= 0) break;
    walkPage(page, true, true, visit);
  }
  return found;
}

std::vector<ShapeData>* listOf(Content& content, ParentKind kind, LONG id) {
  if (kind == ParentKind::Layer) {
    LayerData* layer = findLayer(content, id);
    return layer ? &layer->shapes : nullptr;
  }
  auto loc = locate(content, id);
  if (!loc) return nullptr;
  ShapeData& s = loc->shape();
  if (kind == ParentKind::Group) return s.type == 7 ? &s.members : nullptr;
  if (!s.container) s.container.emplace();
  return &s.container->shapes;
}

ShapeData extract(Content& content, LONG id) {
  auto loc = locate(content, id);
  ShapeData out = std::move(loc->shape());
  loc->list->erase(loc->list->begin() + static_cast<long>(loc->index));
  if (loc->list->empty() && loc->parent) {
    if (loc->parentKind == ParentKind::Group) {
      removeShape(content, loc->parent->id);
    } else {
      loc->parent->container.reset();
      // An edited container that vanished can no longer be edited.
      auto& stack = content.editStack;
      auto it = std::find(stack.begin(), stack.end(), loc->parent->id);
      if (it != stack.end()) stack.erase(it, stack.end());
    }
  }
  return out;
}

void removeShape(Content& content, LONG id) {
  if (exists(content, id)) extract(content, id);
}

void renumber(ShapeData& s, DocState& doc) {
  s.id = doc.takeId();
  s.label.clear();
  for (ShapeData& m : s.members) renumber(m, doc);
  for (ShapeData& m : s.subShapes) renumber(m, doc);
  if (s.container)
    for (ShapeData& m : s.container->shapes) renumber(m, doc);
}

void transformShape(ShapeData& s, const Matrix& t) {
  if (s.type == 7) {
    for (ShapeData& m : s.members) transformShape(m, t);
    return;
  }
  s.m = t * s.m;
  for (ShapeData& sub : s.subShapes) transformShape(sub, t);
  if (s.container && s.container->lock)
    for (ShapeData& c : s.container->shapes) transformShape(c, t);
}

model::Point referencePointOf(const Box& b, LONG code) {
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

bool isInside(Content& content, LONG id, LONG ancestorId) {
  if (id == ancestorId) return true;
  auto loc = locate(content, ancestorId);
  if (!loc) return false;
  bool found = false;
  std::vector<ShapeData> one;
  ShapeData& a = loc->shape();
  auto visit = [&](ShapeData& s) {
    if (s.id == id) found = true;
    return !found;
  };
  walk(a.members, true, true, visit);
  if (!found && a.container) walk(a.container->shapes, true, true, visit);
  return found;
}

void pruneEditStack(Content& content) {
  auto& stack = content.editStack;
  for (size_t i = 0; i < stack.size(); ++i) {
    auto loc = locate(content, stack[i]);
    if (!loc || !loc->shape().container) {
      stack.resize(i);
      return;
    }
  }
}

void pruneSelection(DocState& doc) {
  auto& sel = doc.selection;
  sel.erase(std::remove_if(sel.begin(), sel.end(), [&](LONG id) { return !exists(doc.content, id); }), sel.end());
}

}  // namespace kxhost::detail
