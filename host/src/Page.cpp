/*
 * Implements the Pages collection and Page objects. Pages.Item index 0 gives the master page and
 * 1..Count the ordinary pages. A page node carries the page id, and pageOf resolves it, raising
 * E_FAIL if the page is gone. Layers and AllLayers differ only in sub 0 or 1, which the Layers
 * object reads. FindShapes, FindShape and UnlockAllShapes walk the page's shapes, and
 * SelectShapesFromRectangle tests the top-level shapes of candidate layers. Activate and Delete
 * keep activePage pointing at an ordinary page and clear the edit stack when they move it.
 */
#include "DocumentFile.h"
#include "kxhost/Page.h"

#include "Call.h"
#include "Factory.h"
#include "kxhost/KxHost.h"

#include <algorithm>

namespace kxhost {

using namespace detail;

namespace {

PageData& pageOf(Ctx& c) {
  PageData* p = findPage(c.content(), c.node().id);
  if (!p) c.fail(E_FAIL);
  return *p;
}

// The master page is recognised by comparing its id with the node's id.
bool isMaster(Ctx& c) { return c.content().master.id == c.node().id; }

Layer layerHandle(Ctx& c, LONG id) { return Layer(makeNode(c.node().core, Role::Layer, c.docPtr(), id)); }

// Returns the first layer of the kind, or 0 when there is none; callers turn 0 into an empty
// Layer.
LONG layerOfKind(const PageData& page, model::LayerKind kind) {
  for (const auto& l : page.layers)
    if (l.kind == kind) return l.id;
  return 0;
}

// An empty name, type 0 or staticId 0 acts as a wildcard, and every filter given must hold.
// Example: name "" with type 1 matches every type 1 shape.
bool matches(const ShapeData& s, const std::wstring& name, LONG type, LONG staticId) {
  return (name.empty() || s.name == name) && (type == 0 || s.type == type) && (staticId == 0 || s.id == staticId);
}

std::vector<LONG> findIds(const PageData& page, const std::wstring& name, LONG type, LONG staticId, bool recursive,
                          bool firstOnly) {
  std::vector<LONG> ids;
  walkPage(page, recursive, false, [&](const ShapeData& s) {
    if (matches(s, name, type, staticId)) ids.push_back(s.id);
    // Returning false stops the walk, so firstOnly stops at the first match.
    return !(firstOnly && !ids.empty());
  });
  return ids;
}

}  // namespace

LONG Pages::Count() const {
  return query(node_, "Pages.Count", iid::Pages, L"",
               [&](Ctx& c) { return static_cast<LONG>(c.content().pages.size()); });
}

Page Pages::Item(LONG index) const {
  return query(node_, "Pages.Item", iid::Pages, num(index), [&](Ctx& c) {
    Content& content = c.content();
    // Index 0 is allowed and gives the master, while Count does not include the master, so valid
    // indices run 0..Count.
    c.require(index >= 0 && index <= static_cast<LONG>(content.pages.size()), DISP_E_BADINDEX);
    LONG id = index == 0 ? content.master.id : content.pages[static_cast<size_t>(index - 1)].id;
    return Page(makeNode(c.node().core, Role::Page, c.docPtr(), id));
  });
}

std::wstring Page::Name() const {
  return query(node_, "Page.Name", iid::Page, L"", [&](Ctx& c) { return pageOf(c).name; });
}

void Page::SetName(const std::wstring& name) const {
  change(node_, "Page.Name=", iid::Page, quoted(name), [&](Ctx& c) { editValue(c.content(), pageOf(c).name) = name; });
}

LONG Page::Index() const {
  return query(node_, "Page.Index", iid::Page, L"",
               [&](Ctx& c) { return static_cast<LONG>(pageNumber(c.content(), c.node().id)); });
}

void Page::Activate() const {
  change(node_, "Page.Activate", iid::Page, L"", [&](Ctx& c) {
    // The master page cannot be activated and raises E_FAIL.
    c.require(!isMaster(c), E_FAIL);
    editValue(c.content(), c.content().editStack).clear();
    editValue(c.content(), c.content().activePage) = c.node().id;
  });
}

void Page::Delete() const {
  change(node_, "Page.Delete", iid::Page, L"", [&](Ctx& c) {
    Content& content = c.content();
    // The master page and the last remaining ordinary page cannot be deleted.
    c.require(!isMaster(c) && content.pages.size() > 1, E_FAIL);
    int number = pageNumber(content, c.node().id);
    bool wasActive = content.activePage == c.node().id;
    erasePage(content, static_cast<size_t>(number - 1));
    if (wasActive) {
      // The page that moves into the deleted slot becomes active, or the new last page when the
      // last page was deleted. Example: with 3 pages, deleting active page 3 gives idx min(2,1)=1,
      // so page 2 becomes active.
      size_t idx = std::min(static_cast<size_t>(number - 1), content.pages.size() - 1);
      editValue(content, content.activePage) = content.pages[idx].id;
      editValue(content, content.editStack).clear();
    }
  });
}

double Page::SizeWidth() const {
  return query(node_, "Page.SizeWidth", iid::Page, L"", [&](Ctx& c) { return c.fromMm(pageOf(c).width); });
}

double Page::SizeHeight() const {
  return query(node_, "Page.SizeHeight", iid::Page, L"", [&](Ctx& c) { return c.fromMm(pageOf(c).height); });
}

void Page::SetSize(double width, double height) const {
  change(node_, "Page.SetSize", iid::Page, joinArgs({num(width), num(height)}), [&](Ctx& c) {
    // Both sizes are checked in mm before either is stored, so a refused size leaves the page
    // unchanged.
    c.require(pageSizeAllowed(c.toMm(width), c.toMm(height)), E_INVALIDARG);
    PageData& p = pageOf(c);
    editValue(c.content(), p.width) = c.toMm(width);
    editValue(c.content(), p.height) = c.toMm(height);
  });
}

double Page::LeftX() const {
  // Returns 0 for every page.
  return query(node_, "Page.LeftX", iid::Page, L"", [&](Ctx&) { return 0.0; });
}

double Page::BottomY() const {
  return query(node_, "Page.BottomY", iid::Page, L"", [&](Ctx&) { return 0.0; });
}

kxhost::Shapes Page::Shapes() const {
  return query(node_, "Page.Shapes", iid::Page, L"", [&](Ctx& c) {
    return kxhost::Shapes(makeNode(c.node().core, Role::Shapes, c.docPtr(), c.node().id, OwnerPage));
  });
}

kxhost::Layers Page::Layers() const {
  return query(node_, "Page.Layers", iid::Page, L"", [&](Ctx& c) {
    // Sub 0 lists the page's own layers; sub 1 (AllLayers) also adds the master's guides, desktop
    // and grid layers on ordinary pages.
    return kxhost::Layers(makeNode(c.node().core, Role::Layers, c.docPtr(), c.node().id, 0));
  });
}

kxhost::Layers Page::AllLayers() const {
  return query(node_, "Page.AllLayers", iid::Page, L"", [&](Ctx& c) {
    return kxhost::Layers(makeNode(c.node().core, Role::Layers, c.docPtr(), c.node().id, 1));
  });
}

Layer Page::ActiveLayer() const {
  return query(node_, "Page.ActiveLayer", iid::Page, L"",
               [&](Ctx& c) { return layerHandle(c, pageOf(c).activeLayer); });
}

Layer Page::GuidesLayer() const {
  // The guides layer comes from this page itself, while the desktop and grid layers below always
  // come from the master.
  return query(node_, "Page.GuidesLayer", iid::Page, L"", [&](Ctx& c) {
    LONG id = layerOfKind(pageOf(c), model::LayerKind::Guides);
    return id ? layerHandle(c, id) : Layer();
  });
}

Layer Page::DesktopLayer() const {
  return query(node_, "Page.DesktopLayer", iid::Page, L"", [&](Ctx& c) {
    LONG id = layerOfKind(c.content().master, model::LayerKind::Desktop);
    return id ? layerHandle(c, id) : Layer();
  });
}

Layer Page::GridLayer() const {
  return query(node_, "Page.GridLayer", iid::Page, L"", [&](Ctx& c) {
    LONG id = layerOfKind(c.content().master, model::LayerKind::Grid);
    return id ? layerHandle(c, id) : Layer();
  });
}

Layer Page::CreateLayer(const std::wstring& name) const {
  return change(node_, "Page.CreateLayer", iid::Page, quoted(name), [&](Ctx& c) {
    PageData& p = pageOf(c);
    // The new normal layer is inserted at index 0, so the handle is built from the front of the
    // list.
    insertLayer(c.content(), p, 0, std::make_shared<LayerData>(newLayer(c.doc(), model::LayerKind::Normal, name)));
    return layerHandle(c, p.layers.front().id);
  });
}

ShapeRange Page::FindShapes(const std::wstring& name, LONG type, VARIANT_BOOL recursive) const {
  return query(node_, "Page.FindShapes", iid::Page, joinArgs({quoted(name), num(type), vb(recursive)}), [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::ShapeRange);
    n->range = std::make_shared<std::vector<ShapeRef>>();
    // Each match is kept as a document pointer and id, in walk order. A nonzero recursive also
    // searches nested shapes.
    for (LONG id : findIds(pageOf(c), name, type, 0, recursive != 0, false))
      n->range->push_back(ShapeRef{c.docPtr(), id});
    return ShapeRange(n);
  });
}

Shape Page::FindShape(const std::wstring& name, LONG type, LONG staticId, VARIANT_BOOL recursive) const {
  return query(node_, "Page.FindShape", iid::Page, joinArgs({quoted(name), num(type), num(staticId), vb(recursive)}),
               [&](Ctx& c) {
                 auto ids = findIds(pageOf(c), name, type, staticId, recursive != 0, true);
                 // Returns an empty Shape when nothing matches.
                 return ids.empty() ? Shape() : Shape(makeNode(c.node().core, Role::Shape, c.docPtr(), ids.front()));
               });
}

void Page::SelectShapesFromRectangle(double x1, double y1, double x2, double y2, VARIANT_BOOL touch) const {
  setting(node_, "Page.SelectShapesFromRectangle", iid::Page, joinArgs({num(x1), num(y1), num(x2), num(y2), vb(touch)}),
          [&](Ctx& c) {
            // Replaces the selection rather than adding to it.
            PageData& p = pageOf(c);
            // Callers round to 3 decimals in their unit; half a unit of that is tolerated.
            double tol = c.toMm(0.0005) + 1e-9;
            Box r{std::min(c.toMm(x1), c.toMm(x2)), std::min(c.toMm(y1), c.toMm(y2)), std::max(c.toMm(x1), c.toMm(x2)),
                  std::max(c.toMm(y1), c.toMm(y2))};
            std::vector<LONG> chosen;
            for (const LayerData& layer : p.layers) {
              // With editAcrossLayers every normal layer is searched, otherwise only the active
              // layer. Only each layer's top-level shapes are tested, and guides (type 9) are
              // skipped.
              bool candidate =
                  c.doc().editAcrossLayers ? layer.kind == model::LayerKind::Normal : layer.id == p.activeLayer;
              if (!candidate) continue;
              for (const ShapeData& s : layer.shapes) {
                if (s.type == 9) continue;
                Box b = model::boxOf(s, c.content());
                // Touch selects any shape whose box overlaps the rectangle; otherwise the box must
                // lie inside it. Example in mm: box right 10 and rectangle right 9.9995 still
                // count as inside, since 10 <= 9.9995 + 0.000500001.
                bool hit = touch ? (b.left <= r.right + tol && b.right >= r.left - tol && b.bottom <= r.top + tol &&
                                    b.top >= r.bottom - tol)
                                 : (b.left >= r.left - tol && b.right <= r.right + tol && b.bottom >= r.bottom - tol &&
                                    b.top <= r.top + tol);
                if (hit) chosen.push_back(s.id);
              }
            }
            c.doc().editSelection() = chosen;
          });
}

void Page::UnlockAllShapes() const {
  change(node_, "Page.UnlockAllShapes", iid::Page, L"", [&](Ctx& c) {
    Content& content = c.content();
    // Walks into nested shapes and edits only shapes that are locked, leaving the others
    // untouched.
    walkPage(pageOf(c), true, true, [&](const ShapeData& s) {
      if (s.locked) editShape(content, s).locked = false;
      return true;
    });
  });
}

}  // namespace kxhost
