/*
 * Implements the Layers collection and the Layer and ImportFilter objects. Each public method
 * passes a label, an interface id, argument text and a lambda to query, change or setting, and the
 * lambda reads or edits the document's Content through Ctx. A layer node names its layer by id
 * through findLayer. A node with role ContentsLayer instead stands for the contents of the
 * container shape in the node's context: Name returns empty, Index returns 0, created shapes go
 * into that container, and operations that go through layerOf fail with E_NOTIMPL. ImportEx parses
 * a native file into a separate DocState held on an ImportFilter node, and ImportFilter::Finish
 * must then be called once to copy that file's shapes onto the layer.
 */
#include "kxhost/Layer.h"

#include "Call.h"
#include "DocumentFile.h"
#include "Factory.h"
#include "Nesting.h"
#include "kxhost/KxHost.h"

#include <kxplatform/Paths.h>

namespace kxhost {

using namespace detail;

namespace {

bool isContents(Ctx& c) { return c.node().role == Role::ContentsLayer; }

// Fails the call with E_NOTIMPL for a contents node, which has no LayerData, and with E_FAIL when
// the id no longer names a layer. When page is given, findLayer also reports the page that holds
// the layer, which Index, Activate and Delete need.
LayerData& layerOf(Ctx& c, PageData** page = nullptr) {
  if (isContents(c)) c.fail(E_NOTIMPL);
  LayerData* l = findLayer(c.content(), c.node().id, page);
  if (!l) c.fail(E_FAIL);
  return *l;
}

// The list new shapes go into: the layer's, or the edited container's contents.
Owner targetList(Ctx& c) {
  // For contents the target is the container shape from the node's context; a shape that is not a
  // container raises E_FAIL. Owner holds a non-const pointer because insertShape edits the list
  // through it.
  if (isContents(c)) {
    const ShapeData& frame = c.shape();
    if (!frame.container) c.fail(E_FAIL);
    return Owner{ParentKind::Contents, nullptr, const_cast<ShapeData*>(&frame)};
  }
  return Owner{ParentKind::Layer, &layerOf(c), nullptr};
}

// The id is read before s is moved into insertShape. Position 0 puts the new shape at the front of
// the list, and the returned handle names it by that id.
Shape addFront(Ctx& c, ShapeData s) {
  LONG id = s.id;
  insertShape(c.content(), targetList(c), 0, std::move(s));
  return Shape(makeNode(c.node().core, Role::Shape, c.docPtr(), id));
}

// Layer ids as Layers enumerates them, in page order. With sub 1 (Page::AllLayers) on a non-master
// page, the first master layer of each kind guides, desktop and grid is appended in that order.
// Example: page layers 5,6, master guides 2 and grid 4, no desktop, gives [5,6,2,4].
std::vector<LONG> layerIds(Ctx& c) {
  PageData* page = findPage(c.content(), c.node().id);
  if (!page) c.fail(E_FAIL);
  std::vector<LONG> ids;
  for (const auto& l : page->layers) ids.push_back(l.id);
  if (c.node().sub == 1 && page != &c.content().master)
    for (auto kind : {model::LayerKind::Guides, model::LayerKind::Desktop, model::LayerKind::Grid})
      for (const auto& l : c.content().master.layers)
        if (l.kind == kind) {
          ids.push_back(l.id);
          break;
        }
  return ids;
}

// Converts both corners to millimetres and orders them so the minimum x and y come first,
// whichever corner the caller gave first. Example: corners (10,20) and (2,5), with mm as the unit,
// give {2,5,10,20}.
model::Box normalBox(Ctx& c, double x1, double y1, double x2, double y2) {
  return {std::min(c.toMm(x1), c.toMm(x2)), std::min(c.toMm(y1), c.toMm(y2)), std::max(c.toMm(x1), c.toMm(x2)),
          std::max(c.toMm(y1), c.toMm(y2))};
}

}  // namespace

LONG Layers::Count() const {
  return query(node_, "Layers.Count", iid::Layers, L"", [&](Ctx& c) { return static_cast<LONG>(layerIds(c).size()); });
}

Layer Layers::Item(LONG index) const {
  return query(node_, "Layers.Item", iid::Layers, num(index), [&](Ctx& c) {
    auto ids = layerIds(c);
    // Index is 1-based; 0 or anything past the id count raises DISP_E_BADINDEX, and index 1 reads
    // ids[0].
    c.require(index >= 1 && index <= static_cast<LONG>(ids.size()), DISP_E_BADINDEX);
    return Layer(makeNode(c.node().core, Role::Layer, c.docPtr(), ids[static_cast<size_t>(index - 1)]));
  });
}

std::wstring Layer::Name() const {
  return query(node_, "Layer.Name", iid::Layer, L"",
               [&](Ctx& c) { return isContents(c) ? std::wstring() : layerOf(c).name; });
}

void Layer::SetName(const std::wstring& name) const {
  change(node_, "Layer.Name=", iid::Layer, quoted(name),
         [&](Ctx& c) { editValue(c.content(), layerOf(c).name) = name; });
}

LONG Layer::Index() const {
  return query(node_, "Layer.Index", iid::Layer, L"", [&](Ctx& c) -> LONG {
    if (isContents(c)) return 0;
    PageData* page = nullptr;
    LayerData& l = layerOf(c, &page);
    // indexOf finds the layer by address in its page's list, and +1 makes the result 1-based.
    return static_cast<LONG>(page->layers.indexOf(&l)) + 1;
  });
}

// Generates a getter and setter pair over one slot of LayerData::switches: 0 visible, 1 printable,
// 2 editable. The setter's label is the getter name plus "=", and any nonzero VARIANT_BOOL is
// stored as true.
#define KX_LAYER_SWITCH(Getter, Setter, index)                                                                        \
  VARIANT_BOOL Layer::Getter() const {                                                                                \
    return query(node_, "Layer." #Getter, iid::Layer, L"", [&](Ctx& c) { return toVB(layerOf(c).switches[index]); }); \
  }                                                                                                                   \
  void Layer::Setter(VARIANT_BOOL on) const {                                                                         \
    change(node_, "Layer." #Getter "=", iid::Layer, vb(on),                                                           \
           [&](Ctx& c) { editValue(c.content(), layerOf(c).switches)[index] = on != 0; });                            \
  }

KX_LAYER_SWITCH(Visible, SetVisible, 0)
KX_LAYER_SWITCH(Printable, SetPrintable, 1)
KX_LAYER_SWITCH(Editable, SetEditable, 2)
#undef KX_LAYER_SWITCH

VARIANT_BOOL Layer::IsSpecial() const {
  // True for every kind other than Normal, so guides, desktop and grid layers all count.
  return query(node_, "Layer.IsSpecial", iid::Layer, L"",
               [&](Ctx& c) { return toVB(layerOf(c).kind != model::LayerKind::Normal); });
}

VARIANT_BOOL Layer::IsGuidesLayer() const {
  return query(node_, "Layer.IsGuidesLayer", iid::Layer, L"",
               [&](Ctx& c) { return toVB(layerOf(c).kind == model::LayerKind::Guides); });
}

VARIANT_BOOL Layer::IsDesktopLayer() const {
  return query(node_, "Layer.IsDesktopLayer", iid::Layer, L"",
               [&](Ctx& c) { return toVB(layerOf(c).kind == model::LayerKind::Desktop); });
}

VARIANT_BOOL Layer::IsGridLayer() const {
  return query(node_, "Layer.IsGridLayer", iid::Layer, L"",
               [&](Ctx& c) { return toVB(layerOf(c).kind == model::LayerKind::Grid); });
}

kxhost::Shapes Layer::Shapes() const {
  return query(node_, "Layer.Shapes", iid::Layer, L"", [&](Ctx& c) {
    // The Shapes handle keeps this node's id plus an owner tag that says whether it lists a layer
    // or the edited container's contents.
    LONG owner = isContents(c) ? OwnerContents : OwnerLayer;
    return kxhost::Shapes(makeNode(c.node().core, Role::Shapes, c.docPtr(), c.node().id, owner));
  });
}

void Layer::Activate() const {
  change(node_, "Layer.Activate", iid::Layer, L"", [&](Ctx& c) {
    PageData* page = nullptr;
    LayerData& l = layerOf(c, &page);
    Content& content = c.content();
    // Activating clears the edit stack, so any container being edited is left. A master layer
    // leaves the active page as it is, while a layer of an ordinary page also makes that page
    // active.
    editValue(content, content.editStack).clear();
    editValue(content, page->activeLayer) = l.id;
    if (page != &content.master) editValue(content, content.activePage) = page->id;
  });
}

void Layer::Delete() const {
  change(node_, "Layer.Delete", iid::Layer, L"", [&](Ctx& c) {
    PageData* page = nullptr;
    LayerData& l = layerOf(c, &page);
    // Only normal layers can be deleted; special layers raise E_FAIL.
    c.require(l.kind == model::LayerKind::Normal, E_FAIL);
    // Both values are taken before eraseLayer, because l refers to the entry being erased.
    bool wasActive = page->activeLayer == l.id;
    LONG id = l.id;
    Content& content = c.content();
    // If any frame on the edit stack lies on this layer, the whole stack is cleared so that it
    // names no erased shape.
    for (LONG frame : content.editStack)
      if (auto loc = locate(content, frame); loc && loc->layer && loc->layer->id == id) {
        editValue(content, content.editStack).clear();
        break;
      }
    eraseLayer(content, *page, page->layers.indexOf(&l));
    // The new active layer is the first remaining normal layer; failing that, the last guides
    // layer, since that loop has no break; failing that, 0.
    if (wasActive) {
      LONG active = 0;
      for (const auto& other : page->layers)
        if (other.kind == model::LayerKind::Normal) {
          active = other.id;
          break;
        }
      if (!active)
        for (const auto& other : page->layers)
          if (other.kind == model::LayerKind::Guides) active = other.id;
      editValue(content, page->activeLayer) = active;
    }
  });
}

// Builds a type 1 plain shape from the normalised corners. Corner radii are converted to mm and
// stored only when at least one of the four is nonzero.
Shape Layer::CreateRectangle(double x1, double y1, double x2, double y2, double r1, double r2, double r3,
                             double r4) const {
  return change(node_, "Layer.CreateRectangle", iid::Layer,
                joinArgs({num(x1), num(y1), num(x2), num(y2), num(r1), num(r2), num(r3), num(r4)}), [&](Ctx& c) {
                  ShapeData s = newPlainShape(c.doc(), 1);
                  s.box = normalBox(c, x1, y1, x2, y2);
                  if (r1 || r2 || r3 || r4) s.extras.edit().radii = {c.toMm(r1), c.toMm(r2), c.toMm(r3), c.toMm(r4)};
                  return addFront(c, std::move(s));
                });
}

Shape Layer::CreateRectangle2(double x, double y, double width, double height) const {
  return change(node_, "Layer.CreateRectangle2", iid::Layer, joinArgs({num(x), num(y), num(width), num(height)}),
                [&](Ctx& c) {
                  ShapeData s = newPlainShape(c.doc(), 1);
                  // A negative width or height is allowed: normalBox reorders the corners, so x=10
                  // and width=-4 spans 6 to 10.
                  s.box = normalBox(c, x, y, x + width, y + height);
                  return addFront(c, std::move(s));
                });
}

// The curve handle either carries its own paths (cn.curve) or names a shape in some document whose
// page paths are copied. An empty handle raises E_POINTER, a shape that is not found raises
// E_FAIL, and paths without a single point raise E_INVALIDARG. The result is a type 3 shape.
Shape Layer::CreateCurve(const kxhost::Curve& curve) const {
  return change(node_, "Layer.CreateCurve", iid::Layer, L"", [&](Ctx& c) {
    c.require(static_cast<bool>(curve), E_POINTER);
    const RefNode& cn = *curve.node();
    std::vector<model::Path> paths;
    if (cn.curve) {
      paths = *cn.curve;
    } else {
      const ShapeData* source = cn.doc ? findShape(cn.doc->content, cn.id) : nullptr;
      c.require(source != nullptr, E_FAIL);
      for (const auto& p : model::pagePaths(*source)) paths.push_back(p);
    }
    bool anyPoint = false;
    for (const auto& p : paths) anyPoint = anyPoint || !p.pts.empty();
    c.require(anyPoint, E_INVALIDARG);
    ShapeData s = newPlainShape(c.doc(), 3);
    s.paths = std::move(paths);
    return addFront(c, std::move(s));
  });
}

Shape Layer::CreateParagraphText(double x1, double y1, double x2, double y2, const std::wstring& text, LONG language,
                                 LONG charset, const std::wstring& font, double size, LONG style1, LONG style2,
                                 LONG style3, LONG style4) const {
  // The argument text records the coordinates, text, font and size; language, charset and styles
  // are stored on the shape but not listed there.
  return change(node_, "Layer.CreateParagraphText", iid::Layer,
                joinArgs({num(x1), num(y1), num(x2), num(y2), quoted(text), quoted(font), num(size)}), [&](Ctx& c) {
                  ShapeData s = newTextShape(c.doc());
                  s.box = normalBox(c, x1, y1, x2, y2);
                  s.text.edit().string = text;
                  s.text.edit().font = font;
                  // The size is stored as passed, with no toMm conversion, unlike the box.
                  s.text.edit().size = size;
                  s.text.edit().language = language;
                  s.text.edit().charset = charset;
                  s.text.edit().styles = {style1, style2, style3, style4};
                  return addFront(c, std::move(s));
                });
}

Shape Layer::CreateGuideAngle(double x, double y, double angle) const {
  return change(node_, "Layer.CreateGuideAngle", iid::Layer, joinArgs({num(x), num(y), num(angle)}), [&](Ctx& c) {
    // A guide is built field by field rather than through newPlainShape: a fresh id, type 9, the
    // point in mm and the angle unconverted. Its outline colour is set to 0,0,0,100 in CMYK.
    ShapeData s;
    s.id = c.doc().takeId();
    s.type = 9;
    s.extras.edit().guide = {c.toMm(x), c.toMm(y)};
    s.extras.edit().guideAngle = angle;
    s.outline.edit().color = cmykColour(0, 0, 0, 100);
    return addFront(c, std::move(s));
  });
}

ImportFilter Layer::ImportEx(const std::wstring& path, LONG filter, const ImportOptions& options) const {
  return setting(node_, "Layer.ImportEx", iid::Layer, joinArgs({quoted(path), num(filter)}), [&](Ctx& c) {
    (void)options;
    // Checks that the node is a live, non-contents layer before any file is read.
    layerOf(c);
    // Only kNativeFormat is accepted; any other filter raises E_INVALIDARG.
    c.require(filter == kNativeFormat, E_INVALIDARG);
    std::string text;
    if (!readWholeFile(kx::PathToUtf8(kx::NativePath(std::wstring_view(path))), text))
      c.fail(E_FAIL, path + L": the file cannot be read");
    if (!looksLikeDocument(text)) c.fail(E_FAIL, path + L": not a stand-in document");
    // The file is parsed into its own DocState, so the document stays unchanged until Finish. The
    // ImportFilter node keeps the layer id for Finish to find.
    auto parsed = std::make_shared<DocState>();
    readDocument(text, path, *parsed, c.iid());
    auto n = makeNode(c.node().core, Role::ImportFilter, c.docPtr(), c.node().id);
    n->import = std::make_shared<ImportData>();
    n->import->parsed = std::move(parsed);
    return ImportFilter(n);
  });
}

void ImportFilter::Finish() const {
  change(node_, "ImportFilter.Finish", iid::Layer, L"", [&](Ctx& c) {
    ImportData& data = *c.node().import;
    // Finish runs once per filter; a second call raises E_FAIL.
    c.require(!data.finished, E_FAIL);
    // The target layer is looked up again, and E_FAIL is raised if it is gone.
    LayerData* target = findLayer(c.content(), c.node().id);
    if (!target) c.fail(E_FAIL);
    const Content& from = data.parsed->content;
    std::vector<ShapeData> copies;
    // Only shapes on normal layers of the file's first page are taken. Master and later pages are
    // ignored, and a file with no pages brings in no shapes.
    if (!from.pages.empty())
      for (const auto& layer : from.pages.front().layers)
        if (layer.kind == model::LayerKind::Normal)
          for (const auto& s : layer.shapes) copies.push_back(s);
    ShapeList incoming(std::move(copies));
    Content& content = c.content();
    bool symbolsAdded = false;
    // A symbol name the document already has keeps the document's definition; only new names are
    // added. requireSymbolsWithin then re-measures all symbol heights.
    for (const auto& [name, def] : from.symbols)
      if (!content.symbols.count(name)) {
        editValue(content, content.symbols)[name] = def;
        symbolsAdded = true;
      }
    if (symbolsAdded) requireSymbolsWithin(c);
    // The shapes go onto the layer; their instances may name the document's
    // own symbols of those names, taller than the file's.
    ShapeHeights heights(content.symbolHeights);
    // Every incoming shape is checked at level 1 before any of them is renumbered or inserted.
    for (const auto& s : incoming) requireNestingWithin(c, 1, heights.of(s));
    // Renumbering gives each copy ids from this document.
    for (auto& s : incoming) renumber(s, c.doc());
    std::vector<LONG> ids;
    Owner owner{ParentKind::Layer, target, nullptr};
    // Inserting at positions 0..n-1 puts the copies at the front of the layer in file order. The
    // selection then becomes exactly the new ids.
    for (size_t i = 0; i < incoming.size(); ++i) {
      ids.push_back(incoming[i].id);
      insertShape(content, owner, i, incoming.node(i));
    }
    c.doc().editSelection() = ids;
    data.finished = true;
  });
}

}  // namespace kxhost
