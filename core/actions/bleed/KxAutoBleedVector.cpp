// Bleed modes 2 (vector) and 3 (vector and bitmap): every shape of the
// artwork whose edge lies on the artwork's edge is stretched out to the bleed
// edge; in mode 3 bitmaps are pre-bled and get stretched strips instead.
#include "KxAutoBleedAction.h"

#include "KxAutoBleedActionParameter.h"
#include "KxBleedHost.h"

#include <kxhost/Application.h>
#include <kxhost/Document.h>
#include <kxhost/Layer.h>
#include <kxhost/PowerClip.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxAutoBleedAction::VectorBleed(KxAutoBleedActionParameter& parameter, const KxBleedBounds& bounds,
                                    const KxBleedMargins& margins) {
  VectorWalk(parameter, bounds, margins, false);
}

void KxAutoBleedAction::VectorBitmapBleed(KxAutoBleedActionParameter& parameter, const KxBleedBounds& bounds,
                                          const KxBleedMargins& margins) {
  VectorWalk(parameter, bounds, margins, true);
}

void KxAutoBleedAction::VectorWalk(KxAutoBleedActionParameter& parameter, const KxBleedBounds& bounds,
                                   const KxBleedMargins& margins, bool withBitmaps) {
  kxhost::Application application = parameter.GetApplication();
  application.ActiveDocument().SetUnit(kxhost::UnitMillimeter);

  // The temporary layer, or a container's contents while they are edited.
  kxhost::Layer layer = application.ActiveLayer();
  layer.Shapes().All().UngroupAll();

  kxhost::Shapes shapes = layer.Shapes();
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (withBitmaps && shape.Type() == kxhost::ShapeBitmap) {
      PreBleedBitmap(parameter, shape, bounds, margins);
      continue;
    }
    kxhost::PowerClip container = shape.PowerClip();
    if (!container) {
      VectorBleedSides(parameter, shape, bounds, margins, L"矢量出血");
      continue;
    }
    // The frame alone is stretched; its contents are then bled inside it
    // against the same artwork edges.
    container.SetLockContents(VARIANT_FALSE);
    VectorBleedSides(parameter, shape, bounds, margins, L"矢量出血");
    container.SetLockContents(VARIANT_TRUE);
    container.EnterEditMode();
    VectorWalk(parameter, bounds, margins, withBitmaps);
    container.LeaveEditMode();
  }
}

void KxAutoBleedAction::PreBleedBitmap(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                       const KxBleedBounds& bounds, const KxBleedMargins& margins) {
  const double c = dPreBleed;
  parameter.GetApplication().ActiveDocument().SetUnit(kxhost::UnitMillimeter);

  // Edges on the artwork's edge first move out by c.
  VectorBleedSides(parameter, bitmap, bounds, KxBleedMargins{c, c, c, c}, L"预出血");
  const KxBleedBounds widened{bounds.left - c, bounds.right + c, bounds.bottom - c, bounds.top + c};

  double topDepth = 0;
  double bottomDepth = 0;
  double leftDepth = 0;
  double rightDepth = 0;
  kxhost::Shape top = BitmapBleedTop(parameter, bitmap, widened, margins, topDepth);
  kxhost::Shape bottom = BitmapBleedBottom(parameter, bitmap, widened, margins, bottomDepth);
  kxhost::Shape left = BitmapBleedLeft(parameter, bitmap, widened, margins, leftDepth);
  kxhost::Shape right = BitmapBleedRight(parameter, bitmap, widened, margins, rightDepth);

  kxhost::Shape topLeft, topRight, bottomLeft, bottomRight;
  if (top && left) topLeft = MakeLeftStrip(parameter, top, leftDepth);
  if (top && right) topRight = MakeRightStrip(parameter, top, rightDepth);
  if (bottom && left) bottomLeft = MakeLeftStrip(parameter, bottom, leftDepth);
  if (bottom && right) bottomRight = MakeRightStrip(parameter, bottom, rightDepth);

  kxhost::ShapeRange pieces = parameter.GetApplication().CreateShapeRange();
  for (const kxhost::Shape* piece : {&top, &bottom, &left, &right, &topLeft, &topRight, &bottomLeft, &bottomRight}) {
    if (*piece) pieces.Add(*piece);
  }
  if (pieces.Count() >= 1) MergeBitmapPieces(parameter, bitmap, pieces);
}

// A side acts when the bitmap's edge lies short of the bleed edge and within
// the tolerance of the widened artwork edge. A depth up to c is a second
// stretch of the bitmap (no piece); a deeper one gets a strip.
kxhost::Shape KxAutoBleedAction::BitmapBleedTop(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                                const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                                double& depth) {
  const double edge = bounds.top + margins.top;
  const double top = bitmap.TopY();
  if (!(top < edge && top + parameter.dEdgeFault >= bounds.top)) return {};
  depth = edge - top;
  if (depth <= dPreBleed) {
    VectorBleedTop(parameter, bitmap, bounds, margins, L"");
    return {};
  }
  return MakeTopStrip(parameter, bitmap, depth);
}

kxhost::Shape KxAutoBleedAction::BitmapBleedBottom(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                                   const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                                   double& depth) {
  const double edge = bounds.bottom - margins.bottom;
  const double bottom = bitmap.BottomY();
  if (!(bottom > edge && bottom - parameter.dEdgeFault <= bounds.bottom)) return {};
  depth = bottom - edge;
  if (depth <= dPreBleed) {
    VectorBleedBottom(parameter, bitmap, bounds, margins, L"");
    return {};
  }
  return MakeBottomStrip(parameter, bitmap, depth);
}

kxhost::Shape KxAutoBleedAction::BitmapBleedLeft(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                                 const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                                 double& depth) {
  const double edge = bounds.left - margins.left;
  const double left = bitmap.LeftX();
  if (!(left > edge && left - parameter.dEdgeFault <= bounds.left)) return {};
  depth = left - edge;
  if (depth <= dPreBleed) {
    VectorBleedLeft(parameter, bitmap, bounds, margins, L"");
    return {};
  }
  return MakeLeftStrip(parameter, bitmap, depth);
}

kxhost::Shape KxAutoBleedAction::BitmapBleedRight(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                                  const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                                  double& depth) {
  const double edge = bounds.right + margins.right;
  const double right = bitmap.RightX();
  if (!(right < edge && right + parameter.dEdgeFault >= bounds.right)) return {};
  depth = edge - right;
  if (depth <= dPreBleed) {
    VectorBleedRight(parameter, bitmap, bounds, margins, L"");
    return {};
  }
  return MakeRightStrip(parameter, bitmap, depth);
}

// The pieces become one 800-dpi bitmap behind the bitmap, grouped with it;
// the group takes the bitmap's place in the stacking order.
void KxAutoBleedAction::MergeBitmapPieces(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                          const kxhost::ShapeRange& pieces) {
  kxhost::Shape placeholder = bitmap.Duplicate(0, 0);
  const LONG mode = Bleed::ColourModeOf(bitmap);
  kxhost::Shape merged = Bleed::ConvertToBitmap(pieces.Group(), mode, Bleed::kPieceResolution);
  merged.SetName(L"点阵图出血");
  merged.OrderBackOf(bitmap);

  kxhost::ShapeRange pair = parameter.GetApplication().CreateShapeRange();
  pair.Add(merged);
  pair.Add(bitmap);
  kxhost::Shape group = pair.Group();
  group.OrderFrontOf(placeholder);
  placeholder.Delete();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
