/*
 * Decides whether a reference node still names something. Application-level roles are always
 * alive. Workspace and command-bar roles look up their name in the core's lists. Document roles
 * need an open document and, for pages, layers and shapes, their id still found in its content.
 * liveColour resolves a colour node either to the colour it holds itself or to a slot of a live
 * shape.
 */
#include "Alive.h"

#include "ContentOps.h"
#include "HostCore.h"

namespace kxhost::detail {

namespace {

// A node without a document, or with a closed one, counts as not open.
bool docOpen(const RefNode& n) { return n.doc && !n.doc->closed; }

const ShapeData* shapeOfNode(const RefNode& n) {
  if (!docOpen(n)) return nullptr;
  return findShape(n.doc->content, n.id);
}

// Linear search returning the first bar whose name matches the node's key.
const standin::BarState* bar(const RefNode& n) {
  for (const auto& b : n.core->bars)
    if (b.name == n.key) return &b;
  return nullptr;
}

}  // namespace

const model::Colour* liveColour(const RefNode& n) {
  // A colour the node holds itself, as CreateColor makes, is alive without any document.
  if (n.colour) return n.colour.get();
  const ShapeData* s = shapeOfNode(n);
  if (!s) return nullptr;
  if (n.sub == SlotFill) return &s->fill->uniform;
  if (n.sub == SlotOutline) return &s->outline->color;
  // Fountain slots start at SlotFountainBase; k indexes the fill's fountain list and is valid only
  // for fill type 2.
  long k = n.sub - SlotFountainBase;
  if (s->fill->type != 2 || k < 0 || k >= static_cast<long>(s->fill->fountain.size())) return nullptr;
  return &s->fill->fountain[static_cast<size_t>(k)];
}

bool isAlive(const RefNode& n) {
  switch (n.role) {
    case Role::Application:
    case Role::MainWindow:
    case Role::FrameWork:
    case Role::Workspaces:
    case Role::CommandBars:
    case Role::ShapeRange:
    case Role::SaveOptions:
    case Role::ImportOptions:
    case Role::ColorContext: return true;
    case Role::Workspace:
      for (const auto& w : n.core->workspaces)
        if (w.name == n.key) return true;
      return false;
    case Role::CommandBar:
    case Role::Controls: return bar(n) != nullptr;
    case Role::Control: {
      const auto* b = bar(n);
      // Control indexes are 1-based: sub 1 is the first control.
      return b && n.sub >= 1 && n.sub <= static_cast<LONG>(b->controls.size());
    }
    case Role::Window:
    case Role::View:
    case Role::Document:
    case Role::SubObject:
    case Role::Component:
    case Role::Pages:
    case Role::PDFSettings:
    case Role::SelectionShape: return docOpen(n);
    case Role::Page:
    // For Page and Layers the node's id is a page id.
    case Role::Layers: return docOpen(n) && findPage(n.doc->content, n.id) != nullptr;
    case Role::Layer:
    case Role::ImportFilter: return docOpen(n) && findLayer(n.doc->content, n.id) != nullptr;
    case Role::ContentsLayer: {
      const ShapeData* s = shapeOfNode(n);
      return s && s->container;
    }
    case Role::Shapes:
      if (!docOpen(n)) return false;
      // For Shapes, sub says whether the list belongs to a page, a layer or a shape.
      switch (n.sub) {
        case OwnerPage: return findPage(n.doc->content, n.id) != nullptr;
        case OwnerLayer: return findLayer(n.doc->content, n.id) != nullptr;
        default: return shapeOfNode(n) != nullptr;
      }
    case Role::PowerClip: {
      const ShapeData* s = shapeOfNode(n);
      return s && s->container;
    }
    case Role::Bitmap: {
      const ShapeData* s = shapeOfNode(n);
      return s && s->type == 5;
    }
    case Role::Text:
    case Role::TextStory: {
      const ShapeData* s = shapeOfNode(n);
      return s && s->type == 6;
    }
    case Role::Symbol: {
      const ShapeData* s = shapeOfNode(n);
      return s && s->type == 23;
    }
    case Role::FountainFill:
    case Role::FountainColors: {
      const ShapeData* s = shapeOfNode(n);
      return s && s->fill->type == 2;
    }
    case Role::FountainColor:
    case Role::Color: return liveColour(n) != nullptr;
    case Role::Curve:
    case Role::SubPath: {
      const std::vector<model::Path>* paths = nullptr;
      // A curve held by the node itself is alive whatever the state of its document.
      if (n.curve) {
        paths = n.curve.get();
      } else {
        const ShapeData* s = shapeOfNode(n);
        if (!s || s->type != 3) return false;
        paths = &*s->paths;
      }
      if (n.role == Role::Curve) return true;
      // SubPath indexes are 0-based, unlike Control's.
      return n.sub >= 0 && n.sub < static_cast<LONG>(paths->size());
    }
    case Role::Shape:
    case Role::Fill:
    case Role::Outline:
    case Role::LineStyle:
    case Role::Arrowhead:
    case Role::Effects:
    case Role::Effect:
    case Role::Transparency: return shapeOfNode(n) != nullptr;
  }
  // Reached only by a role value outside the listed cases.
  return false;
}

}  // namespace kxhost::detail
