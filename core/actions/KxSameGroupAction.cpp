/*
 * Groups each printed piece with the shapes drawn inside it. Check needs the base check and a
 * non-empty selection, and Run takes the reference size from the record's width and height. Run
 * ungroups the active layer and sorts its shapes into references (those of the reference size at
 * two decimals) and others. It then groups every reference with the others lying inside its
 * widened box, and refuses when an other falls inside a second reference.
 */
#include "KxSameGroupAction.h"

#include "KxSameGroupActionParameter.h"

#include <KxRoundTo.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Sizes and positions are compared at two decimals in single precision.
float Rounded2(double value) { return static_cast<float>(RoundTo(value, 2)); }

struct Area {
  double left, right, top, bottom;
};

// The reference's box widened by half its outline and half a millimetre.
Area AreaOf(const kxhost::Shape& reference) {
  const double rB = RoundTo(reference.BottomY(), 2);
  const double rR = RoundTo(reference.RightX(), 2);
  const double rT = RoundTo(reference.TopY(), 2);
  const double rL = RoundTo(reference.LeftX(), 2);
  // Example: a reference from left 10 to right 60 with outline width 0.2 gets allowance 0.6, so
  // the area spans 9.4 to 60.6.
  const float allowance = static_cast<float>(reference.Outline().Width()) * 0.5f + 0.5f;
  return {RoundTo(rL - allowance, 3), RoundTo(rR + allowance, 3), RoundTo(rT + allowance, 3),
          RoundTo(rB - allowance, 3)};
}

bool LiesInside(const kxhost::Shape& shape, const Area& area) {
  const double left = RoundTo(shape.LeftX(), 2);
  const double right = RoundTo(shape.RightX(), 2);
  const double top = RoundTo(shape.TopY(), 2);
  const double bottom = RoundTo(shape.BottomY(), 2);
  // The comparisons are strict, so a shape reaching exactly the area's edge is left out.
  return left > area.left && right < area.right && top < area.top && bottom > area.bottom;
}

}  // namespace

bool KxSameGroupAction::Check(KxActionParameter& parameter) {
  if (!KxBaseAction::Check(parameter)) {
    parameter.status = kxStatusRefused;
    return false;
  }
  // Only the selection's count is checked; Run does not read the selected shapes.
  if (parameter.GetDocument().SelectionRange().Count() == 0) {
    Refuse(parameter, L": 请选择印件作为参照.");
    return false;
  }
  return true;
}

void KxSameGroupAction::Run(KxActionParameter& base) {
  auto& parameter = static_cast<KxSameGroupActionParameter&>(base);
  LogStart();
  kxhost::Application application = parameter.GetApplication();
  kxhost::Layer layer = parameter.GetDocument().ActivePage().ActiveLayer();
  kxhost::ShapeRange references = application.CreateShapeRange();
  kxhost::ShapeRange others = application.CreateShapeRange();
  const float width = Rounded2(parameter.width);
  const float height = Rounded2(parameter.height);

  // Everything is ungrouped first, so each shape is tested on its own and any parent group found
  // later was made by this run.
  layer.Shapes().All().UngroupAll();

  kxhost::Shapes shapes = layer.Shapes();
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (Rounded2(shape.SizeWidth()) != width || Rounded2(shape.SizeHeight()) != height) {
      others.Add(shape);
      continue;
    }
    // A second piece lying exactly on a reference counts as an ordinary shape.
    const float left = Rounded2(shape.LeftX());
    const float bottom = Rounded2(shape.BottomY());
    bool onReference = false;
    for (LONG r = 1; r <= references.Count() && !onReference; ++r) {
      kxhost::Shape reference = references.Item(r);
      // Only left and bottom are compared, because equal size is already known here.
      onReference = Rounded2(reference.LeftX()) == left && Rounded2(reference.BottomY()) == bottom;
    }
    if (onReference) {
      others.Add(shape);
    } else {
      references.Add(shape);
    }
  }

  for (LONG r = 1; r <= references.Count(); ++r) {
    kxhost::Shape reference = references.Item(r);
    kxhost::ShapeRange members = application.CreateShapeRange();
    members.Add(reference);
    const Area area = AreaOf(reference);
    for (LONG o = 1; o <= others.Count(); ++o) {
      kxhost::Shape other = others.Item(o);
      if (!LiesInside(other, area)) continue;
      if (other.ParentGroup()) {
        // Claimed by an earlier reference already: the run is undone as a whole.
        Refuse(parameter, L": 有部分物件无法判定其归属关系，请分开后再进行群组.");
        return;
      }
      members.Add(other);
    }
    // A reference with nothing inside is left ungrouped.
    if (members.Count() > 1) members.Group();
  }

  // This is reached only when no shape was claimed by two references.
  parameter.GetDocument().FinishingCall();
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
