#include "KxAutoGroupAction.h"

#include "KxBoxGrid.h"

#include <KxRoundTo.h>
#include <kxhost/Fill.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

#include <algorithm>
#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

constexpr double kTouch = 0.001;
constexpr double kMarkerSize = 0.1;
const wchar_t* const kMarkerName = L"kx_rect";

using Box = KxBox;

// What decides whether a shape is the seed or a copy lying exactly on it.
struct Extent {
  double left, right, width, height;
};

Box RoundedBox(const kxhost::Shape& shape) {
  return {RoundTo(shape.LeftX(), 3), RoundTo(shape.BottomY(), 3), RoundTo(shape.RightX(), 3), RoundTo(shape.TopY(), 3)};
}

Extent ExtentOf(const kxhost::Shape& shape) {
  return {shape.LeftX(), shape.RightX(), shape.SizeWidth(), shape.SizeHeight()};
}

// The seed itself, or a copy lying exactly on it.
bool IsSameAsSeed(const Extent& candidate, const Extent& seed) {
  return candidate.left == seed.left && candidate.right == seed.right && candidate.width == seed.width &&
         candidate.height == seed.height;
}

// On the left and bottom a gap up to the tolerance still counts; on the right
// and top the candidate must reach that far inside the box.
bool Reaches(const Box& box, const Box& candidate) {
  return !(box.left - candidate.right > kTouch || box.right - candidate.left < kTouch ||
           box.bottom - candidate.top > kTouch || box.top - candidate.bottom < kTouch);
}

}  // namespace

void KxAutoGroupAction::BeforeRun(KxActionParameter& parameter) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Layer layer = parameter.GetDocument().ActivePage().ActiveLayer();
  kxhost::ShapeRange effects = application.CreateShapeRange();
  kxhost::Shapes shapes = layer.Shapes();
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (shape.Type() == kxhost::ShapeEffect14) effects.Add(shape);
  }
  for (LONG i = 1; i <= effects.Count(); ++i) effects.Item(i).Separate();
}

void KxAutoGroupAction::Run(KxActionParameter& parameter) {
  LogStart();
  GroupOverlapping(parameter);
  GroupLoneShapes(parameter);
  parameter.GetDocument().FinishingCall();
  parameter.status = kxStatusSuccess;
  LogEnd();
}

void KxAutoGroupAction::GroupOverlapping(const KxActionParameter& parameter) {
  kxhost::Document document = parameter.GetDocument();
  kxhost::Page page = document.ActivePage();
  kxhost::ShapeRange all = page.ActiveLayer().Shapes().All();

  // Grouping moves nothing, so each shape's box is read once. A cluster grows
  // from its seed until no shape left in the pool reaches its box; which
  // shapes it takes does not depend on the order they are looked at, so only
  // the shapes near the box are looked at.
  std::vector<kxhost::Shape> shapes;
  std::vector<Box> boxes;
  std::vector<Extent> extents;
  for (LONG i = 1; i <= all.Count(); ++i) {
    shapes.push_back(all.Item(i));
    boxes.push_back(RoundedBox(shapes.back()));
    extents.push_back(ExtentOf(shapes.back()));
  }
  std::vector<bool> inPool(shapes.size(), true);
  KxBoxGrid grid(boxes, 2 * kTouch);

  for (size_t i = 0; i < shapes.size(); ++i) {
    if (shapes[i].ParentGroup()) continue;
    Box box = boxes[i];
    size_t clusterSize = 1;
    bool took = true;
    while (took) {
      took = false;
      grid.Near(box, [&](size_t j) {
        if (!inPool[j] || IsSameAsSeed(extents[j], extents[i]) || !Reaches(box, boxes[j])) return;
        inPool[j] = false;
        ++clusterSize;
        box.left = std::min(box.left, boxes[j].left);
        box.bottom = std::min(box.bottom, boxes[j].bottom);
        box.right = std::max(box.right, boxes[j].right);
        box.top = std::max(box.top, boxes[j].top);
        took = true;
      });
    }

    if (clusterSize > 1) {
      // The group holds what the host selects in the cluster's box.
      page.SelectShapesFromRectangle(box.left, box.bottom, box.right, box.top, VARIANT_TRUE);
      document.Selection().Group();
    }
  }
}

void KxAutoGroupAction::GroupLoneShapes(const KxActionParameter& parameter) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Layer layer = parameter.GetDocument().ActivePage().ActiveLayer();
  kxhost::ShapeRange all = layer.Shapes().All();
  kxhost::ShapeRange pair = application.CreateShapeRange();

  for (LONG i = 1; i <= all.Count(); ++i) {
    kxhost::Shape shape = all.Item(i);
    if (shape.Type() == kxhost::ShapeGroup) continue;
    kxhost::Shape marker = layer.CreateRectangle(0, kMarkerSize, kMarkerSize, 0);
    marker.SetLeftX(shape.LeftX() + shape.SizeWidth() * 0.5);
    marker.SetBottomY(shape.BottomY() + shape.SizeHeight() * 0.5);
    marker.Fill().ApplyNoFill();
    marker.Outline().SetNoOutline();
    marker.SetName(kMarkerName);
    marker.OrderFrontOf(shape);
    marker.OrderBackOne();
    pair.RemoveAll();
    pair.Add(marker);
    pair.Add(shape);
    pair.Group();
  }
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
