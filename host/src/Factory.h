#pragma once
// New pages, layers and shapes with the host's defaults.
#include "DocState.h"

namespace kxhost::detail {

extern const wchar_t* const kGuidesLayerName;   // "辅助线"
extern const wchar_t* const kDesktopLayerName;  // "桌面"
extern const wchar_t* const kGridLayerName;     // "网格"
extern const wchar_t* const kFirstLayerName;    // "图层 1"

model::LayerData newLayer(DocState& doc, model::LayerKind kind, const std::wstring& name);
// A page with [guides, "图层 1"], the normal layer active.
std::shared_ptr<model::PageData> newPage(DocState& doc, double width, double height);
// The master page with [guides, desktop, grid], 210 x 297.
model::PageData newMaster(DocState& doc);

model::Colour cmykColour(int c, int m, int y, int k);
// Rectangles, ellipses and curves: no fill, a 0.2 mm black outline.
model::ShapeData newPlainShape(DocState& doc, LONG type);
// Paragraph text: black uniform fill, no outline.
model::ShapeData newTextShape(DocState& doc);

}  // namespace kxhost::detail
