#pragma once
// The node behind every handle: {document, object id} plus the data of free
// objects (ranges, curves, colours, options) that live outside documents.
#include "DocState.h"
#include "kxhost/Object.h"

#include <memory>

namespace standin {
class HostCore;
}

namespace kxhost::detail {

enum class Role {
  Application,
  MainWindow,
  Window,
  View,
  FrameWork,
  Workspaces,
  Workspace,
  CommandBars,
  CommandBar,
  Controls,
  Control,
  Document,
  SubObject,
  Component,
  Pages,
  Page,
  Layers,
  Layer,
  ContentsLayer,
  ImportFilter,
  Shapes,
  Shape,
  SelectionShape,
  ShapeRange,
  PowerClip,
  Symbol,
  Fill,
  FountainFill,
  FountainColors,
  FountainColor,
  Color,
  Outline,
  LineStyle,
  Arrowhead,
  Bitmap,
  Text,
  TextStory,
  Curve,
  SubPath,
  Effects,
  Effect,
  Transparency,
  SaveOptions,
  ImportOptions,
  ColorContext,
  PDFSettings
};

// Owners of a Shapes collection (RefNode::sub).
enum ShapesOwner : LONG { OwnerPage = 0, OwnerLayer = 1, OwnerGroup = 2, OwnerContents = 3 };
// Which colour of a shape a live colour is (RefNode::sub); fountain colour k is kFountainBase + k.
enum ColourSlot : LONG { SlotFill = 1, SlotOutline = 2, SlotFountainBase = 100 };

struct ShapeRef {
  std::shared_ptr<DocState> doc;
  LONG id = 0;
};

struct OptionsData {
  std::array<Variant, 8> values;
  std::wstring text1, text2;
};

struct ImportData {
  std::shared_ptr<DocState> parsed;  // the file read, not part of any document
  bool finished = false;
};

struct RefNode : kx::RefCounted {
  RefNode(std::shared_ptr<standin::HostCore> core, Role role, std::shared_ptr<DocState> doc = nullptr, LONG id = 0,
          LONG sub = 0);
  ~RefNode() override;

  std::shared_ptr<standin::HostCore> core;
  Role role;
  std::shared_ptr<DocState> doc;
  LONG id = 0;       // shape, layer or page id; the owner's id for sub-objects
  LONG sub = 0;      // owner kind, colour slot, index
  std::wstring key;  // names of workspaces and bars

  // Free objects.
  std::shared_ptr<std::vector<ShapeRef>> range;
  std::shared_ptr<std::vector<model::Path>> curve;  // free curve, page mm
  std::shared_ptr<model::Colour> colour;            // free colour
  std::shared_ptr<OptionsData> options;
  std::shared_ptr<ImportData> import;

  // The identity compared by sameObject and counted by outstandingRefs.
  bool sameIdentity(const RefNode& o) const;
};

NodePtr makeNode(const std::shared_ptr<standin::HostCore>& core, Role role,
                 const std::shared_ptr<DocState>& doc = nullptr, LONG id = 0, LONG sub = 0);

template <class T>
T wrap(NodePtr node) {
  return T(std::move(node));
}

}  // namespace kxhost::detail
