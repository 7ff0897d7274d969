/*
 * Adds bleed to each piece of the active page. Run settles each piece's finished size: it takes
 * the parameter's size when the piece lies within two bleed widths of it, and otherwise infers one
 * from the piece's size. Pieces that already measure the finished size plus the bleed are skipped.
 * BleedShape rebuilds a piece on a temporary layer: it computes margins from the rounded bounds,
 * lets the chosen mode add its pieces and groups the result. It then returns the group to the
 * original layer and position and clears thin outlines at the edge.
 */
#include "KxAutoBleedAction.h"

#include "KxAutoBleedActionParameter.h"
#include "KxBleedHost.h"

#include <KxRoundTo.h>
#include <kxhost/Application.h>
#include <kxhost/Document.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Page.h>

#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Pieces whose box lies this close to the finished size plus the bleed
// already carry the bleed.
constexpr double kCarriesBleedTolerance = 0.1;
// Outlines thinner than this disappear from members that span the artwork.
constexpr double kThinOutline = 0.5;
// Lengths are compared to 3 decimals, the precision of the bounds: a card
// bled to exactly 92 mm may measure 92.000000000000014.
constexpr double kLengthPrecision = 0.0005;

// The range is inclusive at both ends with kLengthPrecision of slack, so 92.000000000000014 falls
// in [90, 92].
bool InRange(double value, double low, double high) {
  return low - kLengthPrecision <= value && value <= high + kLengthPrecision;
}

}  // namespace

// Mirrored pieces overlap by 0.1 and bitmaps are pre-bled by 0.15; both values are fixed for the
// action.
KxAutoBleedAction::KxAutoBleedAction(IKxActionServices* services)
    : KxBaseAction(services, L"自动出血"), dMirrorOverlap(0.1), dPreBleed(0.15) {}

void KxAutoBleedAction::Run(KxActionParameter& base) {
  auto& parameter = static_cast<KxAutoBleedActionParameter&>(base);
  const double b = parameter.dBleedWidth;
  LogStart();

  kxhost::Document document = parameter.GetDocument();
  // Taken once: the shapes the run makes are never visited.
  kxhost::ShapeRange shapes = document.ActivePage().Shapes().All();
  for (LONG i = shapes.Count(); i >= 1; --i) {
    kxhost::Shape shape = shapes.Item(i);
    const double w = shape.SizeWidth();
    const double h = shape.SizeHeight();
    double finishedWidth = parameter.dFinalWidth;
    double finishedHeight = parameter.dFinalHeight;
    // Example with bleed 1 and finished size 90×54: a 92×56 piece is within 2.0005, keeps 90×54,
    // matches 92×56 and is skipped. A 182×54 piece is inferred as 182×54 and bled.
    if (std::fabs(w - finishedWidth) > 2 * b + kLengthPrecision ||
        std::fabs(h - finishedHeight) > 2 * b + kLengthPrecision) {
      finishedWidth = 0;
      finishedHeight = 0;
      InferFinishedSize(shape, b, finishedWidth, finishedHeight);
    }
    if (std::fabs(w - (2 * b + finishedWidth)) < kCarriesBleedTolerance &&
        std::fabs(h - (2 * b + finishedHeight)) < kCarriesBleedTolerance)
      continue;
    BleedShape(parameter, shape, finishedWidth, finishedHeight);
  }
  document.FinishingCall();

  parameter.status = kxStatusSuccess;
  LogEnd();
}

void KxAutoBleedAction::InferFinishedSize(const kxhost::Shape& shape, double bleed, double& width,
                                          double& height) const {
  InferFinishedSize(shape.SizeWidth(), shape.SizeHeight(), bleed, width, height);
}

void KxAutoBleedAction::InferFinishedSize(double w, double h, double bleed, double& width, double& height) {
  // The common trimmed sizes are only known for a bleed of exactly 1 mm:
  // business cards and A4 pages in grids, then two single formats.
  if (bleed == 1.0) {
    for (int i = 1; i <= 20; ++i) {
      for (int j = 1; j <= 20; ++j) {
        // Each range spans from the finished size to the bled size. For j=2 and i=1, a width from
        // 182 to 184 and a height from 54 to 56 give 182×54; the first match wins, with rows in
        // the outer loop.
        if (InRange(w, 92.0 * j - 2, 92.0 * j) && InRange(h, 56.0 * i - 2, 56.0 * i)) {
          width = 92.0 * j - 2;
          height = 56.0 * i - 2;
          return;
        }
      }
    }
    for (int i = 1; i <= 6; ++i) {
      for (int j = 1; j <= 6; ++j) {
        if (InRange(w, 212.0 * j - 2, 212.0 * j) && InRange(h, 287.0 * i - 2, 287.0 * i)) {
          width = 212.0 * j - 2;
          height = 287.0 * i - 2;
          return;
        }
      }
    }
    if (InRange(w, 141.5, 143.5) && InRange(h, 210, 212)) {
      width = 141.5;
      height = 210;
      return;
    }
    if (InRange(w, 572, 574) && InRange(h, 422, 424)) {
      width = 572;
      height = 422;
      return;
    }
  }
  // Reached when the bleed is not exactly 1.0 or no format fits. The shape's own size, rounded to
  // 0.1, becomes the finished size, so the piece gets the whole bleed.
  width = RoundTo(w, 1);
  height = RoundTo(h, 1);
}

void KxAutoBleedAction::BleedShape(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape,
                                   double finishedWidth, double finishedHeight) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = application.ActiveDocument();
  const LONG referencePoint = document.ReferencePoint();
  // From here on, sizes and positions are in millimetres; the unit is not set back afterwards.
  document.SetUnit(kxhost::UnitMillimeter);

  const double x = shape.PositionX();
  const double y = shape.PositionY();
  kxhost::Layer layer = shape.Layer();

  // The piece is rebuilt from a copy, and the original is deleted at once.
  kxhost::Shape copy = shape.Duplicate(0, 0);
  shape.Delete();

  kxhost::Layer tempLayer = application.ActivePage().CreateLayer(L"TempLayer");
  copy.MoveToLayer(tempLayer);
  // Activated so that the grouping below collects what lies on this layer, the copy included.
  tempLayer.Activate();

  const KxBleedBounds bounds{RoundTo(copy.LeftX(), 3), RoundTo(copy.RightX(), 3), RoundTo(copy.BottomY(), 3),
                             RoundTo(copy.TopY(), 3)};
  const double b = parameter.dBleedWidth;
  // Half the gap between the bled size and the current width goes to each side. Finished 90, bleed
  // 1 and a copy 90 wide give 1; a copy 91 wide gives 0.5.
  const double bh = RoundTo((2 * b + finishedWidth - (bounds.right - bounds.left)) * 0.5, 3);
  const double bv = RoundTo((2 * b + finishedHeight - (bounds.top - bounds.bottom)) * 0.5, 3);
  const KxBleedMargins margins{bh, bh, bv, bv};

  switch (parameter.nBleedType) {
    case KxAutoBleedActionParameter::kMirror: MirrorBleed(parameter, copy, margins); break;
    case KxAutoBleedActionParameter::kImageStrips: BleedPositionBleed(parameter, copy, margins); break;
    case KxAutoBleedActionParameter::kVector: VectorBleed(parameter, bounds, margins); break;
    case KxAutoBleedActionParameter::kVectorBitmap: VectorBitmapBleed(parameter, bounds, margins); break;
    // Any other mode adds nothing, so the copy is grouped alone.
    default: break;
  }

  kxhost::Shape group = application.ActiveLayer().Shapes().All().Group();
  // The group must leave the temporary layer before that layer is deleted.
  group.MoveToLayer(layer);
  layer.Activate();
  tempLayer.Delete();

  // The modes change the reference point; both positions are read with the one in force before.
  document.SetReferencePoint(referencePoint);
  MoveShapeTo(document, group, x, y);
  // 2·bh and 2·bv are the width and height just added, which lets RemoveEdgeOutlines recover the
  // artwork size.
  RemoveEdgeOutlines(group, parameter.dEdgeFault, 2 * bh, 2 * bv);
}

void KxAutoBleedAction::MoveShapeTo(const kxhost::Document& document, const kxhost::Shape& shape, double x,
                                    double y) const {
  document.SetUnit(kxhost::UnitMillimeter);
  const double gx = shape.PositionX();
  const double gy = shape.PositionY();
  // Example: a group at (10, 20) with target (11, 21) moves by (1, 1).
  shape.Move(x - gx, y - gy);
}

void KxAutoBleedAction::RemoveEdgeOutlines(const kxhost::Shape& shape, double tolerance, double extraWidth,
                                           double extraHeight) const {
  // A lone shape has no members; its outline goes whenever it is thinner than 0.5, whatever its
  // size.
  if (shape.Type() != kxhost::ShapeGroup) {
    if (shape.Outline().Width() < kThinOutline) shape.Outline().SetNoOutline();
    return;
  }
  // The artwork's size without the bleed just added.
  const double artworkWidth = shape.SizeWidth() - extraWidth;
  const double artworkHeight = shape.SizeHeight() - extraHeight;
  kxhost::Shapes members = shape.Shapes();
  for (LONG i = 1; i <= members.Count(); ++i) {
    kxhost::Shape member = members.Item(i);
    // Only direct members are checked; nested groups are skipped, not entered.
    if (member.Type() == kxhost::ShapeGroup) continue;
    // A member spans the artwork when both its sizes exceed the artwork's minus the tolerance.
    // With an artwork width of 90 and a tolerance of 0.5, that means widths above 89.5.
    if (member.SizeWidth() > artworkWidth - tolerance && member.SizeHeight() > artworkHeight - tolerance &&
        member.Outline().Width() < kThinOutline)
      member.Outline().SetNoOutline();
  }
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
