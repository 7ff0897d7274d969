#include "kxhost/Layer.h"

#include "Call.h"
#include "DocumentFile.h"
#include "Factory.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

namespace {

bool isContents(Ctx& c) { return c.node().role == Role::ContentsLayer; }

LayerData& layerOf(Ctx& c, PageData** page = nullptr) {
  if (isContents(c)) c.fail(E_NOTIMPL);
  LayerData* l = findLayer(c.content(), c.node().id, page);
  if (!l) c.fail(E_FAIL);
  return *l;
}

// The list new shapes go into: the layer's, or the edited container's contents.
std::vector<ShapeData>& targetList(Ctx& c) {
  if (isContents(c)) {
    ShapeData& frame = c.shape();
    if (!frame.container) c.fail(E_FAIL);
    return frame.container->shapes;
  }
  return layerOf(c).shapes;
}

Shape addFront(Ctx& c, ShapeData s) {
  LONG id = s.id;
  auto& list = targetList(c);
  list.insert(list.begin(), std::move(s));
  return Shape(makeNode(c.node().core, Role::Shape, c.docPtr(), id));
}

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
    c.require(index >= 1 && index <= static_cast<LONG>(ids.size()), DISP_E_BADINDEX);
    return Layer(makeNode(c.node().core, Role::Layer, c.docPtr(), ids[static_cast<size_t>(index - 1)]));
  });
}

std::wstring Layer::Name() const {
  return query(node_, "Layer.Name", iid::Layer, L"",
               [&](Ctx& c) { return isContents(c) ? std::wstring() : layerOf(c).name; });
}

void Layer::SetName(const std::wstring& name) const {
  change(node_, "Layer.Name=", iid::Layer, quoted(name), [&](Ctx& c) { layerOf(c).name = name; });
}

LONG Layer::Index() const {
  return query(node_, "Layer.Index", iid::Layer, L"", [&](Ctx& c) -> LONG {
    if (isContents(c)) return 0;
    PageData* page = nullptr;
    LayerData& l = layerOf(c, &page);
    return static_cast<LONG>(&l - page->layers.data()) + 1;
  });
}

#define KX_LAYER_SWITCH(Getter, Setter, index)                                                           \
  VARIANT_BOOL Layer::Getter() const {                                                                   \
    return query(node_, "Layer." #Getter, iid::Layer, L"",                                               \
                 [&](Ctx& c) { return toVB(layerOf(c).switches[index]); });                              \
  }                                                                                                      \
  void Layer::Setter(VARIANT_BOOL on) const {                                                            \
    change(node_, "Layer." #Getter "=", iid::Layer, vb(on), [&](Ctx& c) { layerOf(c).switches[index] = on != 0; }); \
  }

KX_LAYER_SWITCH(Visible, SetVisible, 0)
KX_LAYER_SWITCH(Printable, SetPrintable, 1)
KX_LAYER_SWITCH(Editable, SetEditable, 2)
#undef KX_LAYER_SWITCH

VARIANT_BOOL Layer::IsSpecial() const {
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
    LONG owner = isContents(c) ? OwnerContents : OwnerLayer;
    return kxhost::Shapes(makeNode(c.node().core, Role::Shapes, c.docPtr(), c.node().id, owner));
  });
}

void Layer::Activate() const {
  change(node_, "Layer.Activate", iid::Layer, L"", [&](Ctx& c) {
    PageData* page = nullptr;
    LayerData& l = layerOf(c, &page);
    c.content().editStack.clear();
    page->activeLayer = l.id;
    if (page != &c.content().master) c.content().activePage = page->id;
  });
}

void Layer::Delete() const {
  change(node_, "Layer.Delete", iid::Layer, L"", [&](Ctx& c) {
    PageData* page = nullptr;
    LayerData& l = layerOf(c, &page);
    c.require(l.kind == model::LayerKind::Normal, E_FAIL);
    bool wasActive = page->activeLayer == l.id;
    LONG id = l.id;
    auto& edit = c.content().editStack;
    for (LONG frame : edit)
      if (auto loc = locate(c.content(), frame); loc && loc->layer && loc->layer->id == id) {
        edit.clear();
        break;
      }
    page->layers.erase(page->layers.begin() + (&l - page->layers.data()));
    if (wasActive) {
      page->activeLayer = 0;
      for (const auto& other : page->layers)
        if (other.kind == model::LayerKind::Normal) {
          page->activeLayer = other.id;
          break;
        }
      if (!page->activeLayer)
        for (const auto& other : page->layers)
          if (other.kind == model::LayerKind::Guides) page->activeLayer = other.id;
    }
  });
}

Shape Layer::CreateRectangle(double x1, double y1, double x2, double y2, double r1, double r2, double r3,
                             double r4) const {
  return change(node_, "Layer.CreateRectangle", iid::Layer,
                joinArgs({num(x1), num(y1), num(x2), num(y2), num(r1), num(r2), num(r3), num(r4)}), [&](Ctx& c) {
                  ShapeData s = newPlainShape(c.doc(), 1);
                  s.box = normalBox(c, x1, y1, x2, y2);
                  s.radii = {c.toMm(r1), c.toMm(r2), c.toMm(r3), c.toMm(r4)};
                  return addFront(c, std::move(s));
                });
}

Shape Layer::CreateRectangle2(double x, double y, double width, double height) const {
  return change(node_, "Layer.CreateRectangle2", iid::Layer, joinArgs({num(x), num(y), num(width), num(height)}),
                [&](Ctx& c) {
                  ShapeData s = newPlainShape(c.doc(), 1);
                  s.box = normalBox(c, x, y, x + width, y + height);
                  return addFront(c, std::move(s));
                });
}

Shape Layer::CreateCurve(const kxhost::Curve& curve) const {
  return change(node_, "Layer.CreateCurve", iid::Layer, L"", [&](Ctx& c) {
    c.require(static_cast<bool>(curve), E_POINTER);
    const RefNode& cn = *curve.node();
    std::vector<model::Path> paths;
    if (cn.curve) {
      paths = *cn.curve;
    } else {
      auto loc = cn.doc ? locate(cn.doc->content, cn.id) : std::nullopt;
      c.require(loc.has_value(), E_FAIL);
      for (const auto& p : model::pagePaths(loc->shape())) paths.push_back(p);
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
  return change(node_, "Layer.CreateParagraphText", iid::Layer,
                joinArgs({num(x1), num(y1), num(x2), num(y2), quoted(text), quoted(font), num(size)}), [&](Ctx& c) {
                  ShapeData s = newTextShape(c.doc());
                  s.box = normalBox(c, x1, y1, x2, y2);
                  s.text.string = text;
                  s.text.font = font;
                  s.text.size = size;
                  s.text.language = language;
                  s.text.charset = charset;
                  s.text.styles = {style1, style2, style3, style4};
                  return addFront(c, std::move(s));
                });
}

Shape Layer::CreateGuideAngle(double x, double y, double angle) const {
  return change(node_, "Layer.CreateGuideAngle", iid::Layer, joinArgs({num(x), num(y), num(angle)}), [&](Ctx& c) {
    ShapeData s;
    s.id = c.doc().takeId();
    s.type = 9;
    s.guide = {c.toMm(x), c.toMm(y)};
    s.guideAngle = angle;
    s.outline.color = cmykColour(0, 0, 0, 100);
    return addFront(c, std::move(s));
  });
}

ImportFilter Layer::ImportEx(const std::wstring& path, LONG filter, const ImportOptions& options) const {
  return setting(node_, "Layer.ImportEx", iid::Layer, joinArgs({quoted(path), num(filter)}), [&](Ctx& c) {
    (void)options;
    layerOf(c);
    c.require(filter == kNativeFormat, E_INVALIDARG);
    std::string text;
    if (!readWholeFile(toUtf8(path), text)) c.fail(E_FAIL, path + L": the file cannot be read");
    if (!looksLikeDocument(text)) c.fail(E_FAIL, path + L": not a stand-in document");
    DocState parsed;
    readDocument(text, path, parsed, c.iid());
    auto n = makeNode(c.node().core, Role::ImportFilter, c.docPtr(), c.node().id);
    n->import = std::make_shared<ImportData>();
    n->import->content = std::move(parsed.content);
    return ImportFilter(n);
  });
}

void ImportFilter::Finish() const {
  change(node_, "ImportFilter.Finish", iid::Layer, L"", [&](Ctx& c) {
    ImportData& data = *c.node().import;
    c.require(!data.finished, E_FAIL);
    LayerData* target = findLayer(c.content(), c.node().id);
    if (!target) c.fail(E_FAIL);
    std::vector<ShapeData> incoming;
    if (!data.content.pages.empty())
      for (auto& layer : data.content.pages.front().layers)
        if (layer.kind == model::LayerKind::Normal)
          for (auto& s : layer.shapes) incoming.push_back(s);
    for (auto& s : incoming) renumber(s, c.doc());
    for (const auto& [name, def] : data.content.symbols)
      if (!c.content().symbols.count(name)) c.content().symbols[name] = def;
    std::vector<LONG> ids;
    for (const auto& s : incoming) ids.push_back(s.id);
    target->shapes.insert(target->shapes.begin(), incoming.begin(), incoming.end());
    c.doc().selection = ids;
    data.finished = true;
  });
}

}  // namespace kxhost
