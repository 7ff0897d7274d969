/*
 * Builds new layers, pages, the master page and shapes, each taking a fresh id from the document
 * in creation order. newPage adds a guides layer and then the first normal layer, making the
 * normal one active. newMaster adds guides, desktop and grid layers, with guides active. The shape
 * helpers set black CMYK colours.
 */
#include "Factory.h"

namespace kxhost::detail {

const wchar_t* const kGuidesLayerName = L"辅助线";
const wchar_t* const kDesktopLayerName = L"桌面";
const wchar_t* const kGridLayerName = L"网格";
const wchar_t* const kFirstLayerName = L"图层 1";

model::LayerData newLayer(DocState& doc, model::LayerKind kind, const std::wstring& name) {
  model::LayerData layer;
  layer.id = doc.takeId();
  layer.kind = kind;
  layer.name = name;
  return layer;
}

std::shared_ptr<model::PageData> newPage(DocState& doc, double width, double height) {
  auto page = std::make_shared<model::PageData>();
  page->id = doc.takeId();
  page->width = width;
  page->height = height;
  page->layers.push_back(newLayer(doc, model::LayerKind::Guides, kGuidesLayerName));
  page->layers.push_back(newLayer(doc, model::LayerKind::Normal, kFirstLayerName));
  // The page id is taken before the layer ids; if the next id is 10, the page gets 10, guides 11,
  // and the normal layer 12.
  page->activeLayer = page->layers[1].id;
  return page;
}

model::PageData newMaster(DocState& doc) {
  model::PageData page;
  page.id = doc.takeId();
  page.layers.push_back(newLayer(doc, model::LayerKind::Guides, kGuidesLayerName));
  page.layers.push_back(newLayer(doc, model::LayerKind::Desktop, kDesktopLayerName));
  page.layers.push_back(newLayer(doc, model::LayerKind::Grid, kGridLayerName));
  page.activeLayer = page.layers[0].id;
  return page;
}

// Sets model 2 with the four given channels.
model::Colour cmykColour(int c, int m, int y, int k) {
  model::Colour col;
  col.model = 2;
  col.cmyk = {c, m, y, k};
  return col;
}

model::ShapeData newPlainShape(DocState& doc, LONG type) {
  model::ShapeData s;
  s.id = doc.takeId();
  s.type = type;
  // Changes go through edit() on the shape's own outline and fill, before the shape is returned.
  s.outline.edit().type = 1;
  s.outline.edit().width = 0.2;
  s.outline.edit().color = cmykColour(0, 0, 0, 100);
  s.fill.edit().uniform = cmykColour(0, 0, 0, 100);
  return s;
}

model::ShapeData newTextShape(DocState& doc) {
  model::ShapeData s;
  s.id = doc.takeId();
  s.type = 6;
  s.fill.edit().type = 1;
  s.fill.edit().uniform = cmykColour(0, 0, 0, 100);
  s.outline.edit().color = cmykColour(0, 0, 0, 100);
  return s;
}

}  // namespace kxhost::detail
