// Bleed modes 0 (mirror) and 1 (image strips): the copy of the artwork stays
// untouched and is surrounded by 800-dpi pieces made from copies of it.
#include "KxAutoBleedAction.h"

#include "KxAutoBleedActionParameter.h"
#include "KxBleedHost.h"

#include <kxhost/Application.h>
#include <kxhost/Document.h>
#include <kxhost/Layer.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// A nanometre: far below anything printed, far above rounding noise.
constexpr double kHair = 1e-6;

kxhost::Shape ToPieceBitmap(const kxhost::ShapeRange& range) {
  return Bleed::ConvertToBitmap(range, kxhost::BitmapCMYK, Bleed::kPieceResolution);
}

kxhost::Shape ToPieceBitmap(const kxhost::Shape& shape) {
  return Bleed::ConvertToBitmap(shape, kxhost::BitmapCMYK, Bleed::kPieceResolution);
}

}  // namespace

void KxAutoBleedAction::BleedPositionBleed(KxAutoBleedActionParameter& parameter, const kxhost::Shape& copy,
                                           const KxBleedMargins& margins) {
  kxhost::Application application = parameter.GetApplication();

  // The top and bottom rows carry the corners.
  kxhost::Shape top = MakeTopStrip(parameter, copy, margins.top);
  kxhost::ShapeRange topRow = application.CreateShapeRange();
  topRow.Add(top);
  topRow.Add(MakeLeftStrip(parameter, top, margins.left));
  topRow.Add(MakeRightStrip(parameter, top, margins.right));
  kxhost::Shape topPiece = ToPieceBitmap(topRow);

  kxhost::Shape bottom = MakeBottomStrip(parameter, copy, margins.bottom);
  kxhost::ShapeRange bottomRow = application.CreateShapeRange();
  bottomRow.Add(bottom);
  bottomRow.Add(MakeLeftStrip(parameter, bottom, margins.left));
  bottomRow.Add(MakeRightStrip(parameter, bottom, margins.right));
  kxhost::Shape bottomPiece = ToPieceBitmap(bottomRow);

  kxhost::Shape left = MakeLeftStrip(parameter, copy, margins.left);
  left.OrderFrontOf(topPiece);
  kxhost::Shape leftPiece = ToPieceBitmap(left);

  kxhost::Shape right = MakeRightStrip(parameter, copy, margins.right);
  right.OrderFrontOf(topPiece);
  kxhost::Shape rightPiece = ToPieceBitmap(right);

  kxhost::ShapeRange pieces = application.CreateShapeRange();
  for (const kxhost::Shape* piece : {&topPiece, &bottomPiece, &leftPiece, &rightPiece}) {
    if (*piece) pieces.Add(*piece);
  }
  kxhost::Shape bleed = pieces.Group();
  bleed.SetName(L"出血位");

  kxhost::ShapeRange all = application.CreateShapeRange();
  all.Add(bleed);
  all.Add(copy);
  all.Group();
}

void KxAutoBleedAction::MirrorBleed(KxAutoBleedActionParameter& parameter, const kxhost::Shape& copy,
                                    const KxBleedMargins& margins) {
  if (margins.left + margins.right + margins.top + margins.bottom == 0) return;

  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = application.ActiveDocument();
  document.SetUnit(kxhost::UnitMillimeter);
  const LONG mode = Bleed::ColourModeOf(copy);
  const double o = dMirrorOverlap;
  const double e = parameter.dEdgeFault;
  const double w = copy.SizeWidth();
  const double h = copy.SizeHeight();

  struct SideSetup {
    LONG referencePoint;
    LONG flip;
    double dx, dy;
  };
  const SideSetup sides[4] = {
      {kxhost::ReferenceTopMiddle, kxhost::FlipVertical, 0, h - o},
      {kxhost::ReferenceBottomMiddle, kxhost::FlipVertical, 0, o - h},
      {kxhost::ReferenceLeftMiddle, kxhost::FlipHorizontal, o - w, 0},
      {kxhost::ReferenceRightMiddle, kxhost::FlipHorizontal, w - o, 0},
  };
  enum { kTop, kBottom, kLeft, kRight };
  kxhost::Shape pieces[4];

  for (int side = kTop; side <= kRight; ++side) {
    const SideSetup& setup = sides[side];
    document.SetReferencePoint(setup.referencePoint);

    // The mirror image beside the edge, overlapping the artwork by o.
    kxhost::Shape mirror = copy.Duplicate(0, 0);
    mirror.Flip(setup.flip);
    mirror.Move(setup.dx, setup.dy);

    // The cutter covers what lies farther from the artwork than the margin.
    const double mL = mirror.LeftX();
    const double mR = mirror.RightX();
    const double mT = mirror.TopY();
    const double mB = mirror.BottomY();
    kxhost::Layer layer = application.ActiveLayer();
    kxhost::Shape cutter;
    switch (side) {
      case kTop: cutter = layer.CreateRectangle(mL, mT, mR, mB + margins.top + o, 0, 0, 0, 0); break;
      case kBottom: cutter = layer.CreateRectangle(mL, mT - margins.bottom - o, mR, mB, 0, 0, 0, 0); break;
      case kLeft: cutter = layer.CreateRectangle(mL, mT, mR - margins.left - o, mB, 0, 0, 0, 0); break;
      default: cutter = layer.CreateRectangle(mL + margins.right + o, mT, mR, mB, 0, 0, 0, 0); break;
    }
    Bleed::ClearFillAndOutline(cutter);

    kxhost::Shape piece = cutter.Trim(mirror, VARIANT_TRUE, VARIANT_TRUE);
    if (!piece) {
      // Text, effects and the like cannot be trimmed: trim a bitmap of them.
      // The bitmap is brought back into the mirror's box (a hair inside it,
      // so that rounding cannot put it past the cutter's sides): its
      // whole-pixel growth would leave a sliver beside the cutter reaching
      // across the whole artwork.
      mirror = Bleed::ConvertToBitmap(mirror, mode, Bleed::kFallbackResolution, 1);
      mirror.SetSize(mR - mL - 2 * kHair, mT - mB - 2 * kHair);
      mirror.SetLeftX(mL + kHair);
      mirror.SetBottomY(mB + kHair);
      piece = cutter.Trim(mirror, VARIANT_TRUE, VARIANT_TRUE);
    }
    mirror.Delete();
    cutter.Delete();

    if (side == kTop || side == kBottom) {
      // The rows reach past the corners by the edge tolerance.
      kxhost::ShapeRange row = application.CreateShapeRange();
      row.Add(piece);
      row.Add(MakeLeftStrip(parameter, piece, e + margins.left));
      row.Add(MakeRightStrip(parameter, piece, e + margins.right));
      kxhost::Shape rowGroup = row.Group();
      const double rowWidth = rowGroup.SizeWidth();
      const double rowHeight = rowGroup.SizeHeight();
      kxhost::Shape rowBitmap = ToPieceBitmap(rowGroup);
      // Whole-pixel growth taken back about this side's point.
      document.SetReferencePoint(setup.referencePoint);
      rowBitmap.SetSize(rowWidth, rowHeight);
      pieces[side] = rowBitmap;
    } else {
      piece.OrderFrontOf(side == kLeft ? pieces[kTop] : pieces[kBottom]);
      pieces[side] = piece;
    }
  }

  kxhost::ShapeRange range = application.CreateShapeRange();
  for (const kxhost::Shape& piece : pieces) range.Add(piece);
  MergeMirrorPieces(parameter, copy, range);
}

void KxAutoBleedAction::MergeMirrorPieces(KxAutoBleedActionParameter& parameter, const kxhost::Shape& copy,
                                          const kxhost::ShapeRange& pieces) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Shape placeholder = copy.Duplicate(0, 0);
  kxhost::Shape group = pieces.Group();
  const double width = group.SizeWidth();
  const double height = group.SizeHeight();
  kxhost::Shape merged = Bleed::ConvertToBitmap(group, Bleed::ColourModeOf(copy), Bleed::kPieceResolution);
  merged.SetName(L"镜像出血");
  merged.OrderBackOf(copy);
  // The reference point is still the right piece's.
  merged.SetSize(width, height);

  kxhost::ShapeRange pair = application.CreateShapeRange();
  pair.Add(copy);
  pair.Add(merged);
  kxhost::Shape result = pair.Group();
  result.OrderFrontOf(placeholder);
  placeholder.Delete();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
