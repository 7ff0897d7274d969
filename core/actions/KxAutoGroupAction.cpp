#include "KxAutoGroupAction.h"

#include <KxRoundTo.h>
#include <kxhost/Fill.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

#include <algorithm>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

constexpr double kTouch = 0.001;
constexpr double kMarkerSize = 0.1;
const wchar_t* const kMarkerName = L"kx_rect";

struct Box {
  double left, bottom, right, top;
};

Box RoundedBox(const kxhost::Shape& shape) {
  return {RoundTo(shape.LeftX(), 3), RoundTo(shape.BottomY(), 3), RoundTo(shape.RightX(), 3),
          RoundTo(shape.TopY(), 3)};
}

// The seed itself, or a copy lying exactly on it.
bool IsSameAsSeed(const kxhost::Shape& candidate, const kxhost::Shape& seed) {
  return candidate.LeftX() == seed.LeftX() && candidate.RightX() == seed.RightX() &&
         candidate.SizeWidth() == seed.SizeWidth() && candidate.SizeHeight() == seed.SizeHeight();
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
  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = parameter.GetDocument();
  kxhost::Page page = document.ActivePage();
  kxhost::ShapeRange all = page.ActiveLayer().Shapes().All();
  kxhost::ShapeRange pool = application.CreateShapeRange();
  pool.AddRange(all);
  kxhost::ShapeRange cluster = application.CreateShapeRange();

  for (LONG i = 1; i <= all.Count(); ++i) {
    kxhost::Shape seed = all.Item(i);
    if (seed.ParentGroup()) continue;
    Box box = RoundedBox(seed);
    cluster.RemoveAll();
    cluster.Add(seed);

    bool took = true;
    while (took) {
      took = false;
      for (LONG j = 1; j <= pool.Count();) {
        kxhost::Shape candidate = pool.Item(j);
        if (IsSameAsSeed(candidate, seed)) {
          ++j;
          continue;
        }
        const Box other = RoundedBox(candidate);
        if (!Reaches(box, other)) {
          ++j;
          continue;
        }
        cluster.Add(candidate);
        pool.Remove(j);  // the next candidate moves up into position j
        box.left = std::min(box.left, other.left);
        box.bottom = std::min(box.bottom, other.bottom);
        box.right = std::max(box.right, other.right);
        box.top = std::max(box.top, other.top);
        took = true;
      }
    }

    if (cluster.Count() > 1) {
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
