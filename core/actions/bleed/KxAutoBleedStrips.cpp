// The two building blocks of the bleed modes: the edge stretch, which pushes
// one edge of a shape out to the bleed edge, and the strip, which extends a
// shape past one edge with a stretched band of a copy of it.
#include "KxAutoBleedAction.h"

#include "KxActionLog.h"
#include "KxAutoBleedActionParameter.h"
#include "KxBleedHost.h"

#include <kxhost/Application.h>
#include <kxhost/Curve.h>
#include <kxhost/Document.h>
#include <kxhost/Layer.h>
#include <kxhost/PowerClip.h>

#include <cwchar>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// A strip's frame starts as a band this thick just inside the source's edge.
constexpr double kBandThickness = 0.5;

kxhost::Document ActiveDocument(const KxAutoBleedActionParameter& parameter) {
  return parameter.GetApplication().ActiveDocument();
}

// Grows the shape by depth with the reference point fixed and names it.
void Stretch(const KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, LONG referencePoint,
             bool horizontal, double depth, const std::wstring& name) {
  ActiveDocument(parameter).SetReferencePoint(referencePoint);
  if (horizontal) {
    shape.SetSizeWidth(shape.SizeWidth() + depth);
  } else {
    shape.SetSizeHeight(shape.SizeHeight() + depth);
  }
  shape.SetName(name);
}

}  // namespace

void KxAutoBleedAction::LogEdgeDepth(const wchar_t* side, double depth) {
  std::swprintf(text, kTextSize, L"矢量物件%ls需要出血: %.3f", side, depth);
  KxActionLogDebug(Logger(), text);
}

void KxAutoBleedAction::VectorBleedSides(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape,
                                         const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                         const std::wstring& name) {
  VectorBleedLeft(parameter, shape, bounds, margins, name);
  VectorBleedRight(parameter, shape, bounds, margins, name);
  VectorBleedTop(parameter, shape, bounds, margins, name);
  VectorBleedBottom(parameter, shape, bounds, margins, name);
}

// Each edge moves only when it lies short of the bleed edge and no more than
// the edge tolerance inside the artwork's edge; deeper edges are artwork.
bool KxAutoBleedAction::VectorBleedLeft(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape,
                                        const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                        const std::wstring& name) {
  const double edge = bounds.left - margins.left;
  const double left = shape.LeftX();
  if (!(left > edge && left <= bounds.left + parameter.dEdgeFault)) return false;
  const double depth = left - edge;
  LogEdgeDepth(L"左侧", depth);
  Stretch(parameter, shape, kxhost::ReferenceRightMiddle, true, depth, name);
  return true;
}

bool KxAutoBleedAction::VectorBleedRight(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape,
                                         const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                         const std::wstring& name) {
  const double edge = bounds.right + margins.right;
  const double right = shape.RightX();
  if (!(right < edge && right >= bounds.right - parameter.dEdgeFault)) return false;
  const double depth = edge - right;
  LogEdgeDepth(L"右侧", depth);
  Stretch(parameter, shape, kxhost::ReferenceLeftMiddle, true, depth, name);
  return true;
}

bool KxAutoBleedAction::VectorBleedTop(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape,
                                       const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                       const std::wstring& name) {
  const double edge = bounds.top + margins.top;
  const double top = shape.TopY();
  if (!(top < edge && top >= bounds.top - parameter.dEdgeFault)) return false;
  const double depth = edge - top;
  LogEdgeDepth(L"上侧", depth);
  Stretch(parameter, shape, kxhost::ReferenceBottomMiddle, false, depth, name);
  return true;
}

bool KxAutoBleedAction::VectorBleedBottom(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape,
                                          const KxBleedBounds& bounds, const KxBleedMargins& margins,
                                          const std::wstring& name) {
  const double edge = bounds.bottom - margins.bottom;
  const double bottom = shape.BottomY();
  if (!(bottom > edge && bottom <= bounds.bottom + parameter.dEdgeFault)) return false;
  const double depth = bottom - edge;
  LogEdgeDepth(L"下侧", depth);
  Stretch(parameter, shape, kxhost::ReferenceTopMiddle, false, depth, name);
  return true;
}

kxhost::Shape KxAutoBleedAction::MakeTopStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source,
                                              double depth) {
  return MakeStrip(parameter, source, depth, Side::Top);
}

kxhost::Shape KxAutoBleedAction::MakeBottomStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source,
                                                 double depth) {
  return MakeStrip(parameter, source, depth, Side::Bottom);
}

kxhost::Shape KxAutoBleedAction::MakeLeftStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source,
                                               double depth) {
  return MakeStrip(parameter, source, depth, Side::Left);
}

kxhost::Shape KxAutoBleedAction::MakeRightStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source,
                                                double depth) {
  return MakeStrip(parameter, source, depth, Side::Right);
}

// The frame is a band 0.5 thick lying c inside the source's edge, holding a
// copy of the source. Moving it out by c and stretching it by 1 + 2d about
// its inner side puts its outer side d beyond the edge: the strip shows the
// source's band between c and 0.5 + c inside the edge, stretched outwards.
// Its inner side is then pushed c deeper by a new outline, so the strip
// overlaps the artwork without a seam.
kxhost::Shape KxAutoBleedAction::MakeStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source,
                                           double depth, Side side) {
  const double c = dPreBleed;
  const double sL = source.LeftX();
  const double sR = source.RightX();
  const double sT = source.TopY();
  const double sB = source.BottomY();

  kxhost::Application application = parameter.GetApplication();
  kxhost::Shape contents = source.Duplicate(0, 0);
  kxhost::Layer layer = application.ActiveLayer();
  kxhost::Shape frame;
  switch (side) {
    case Side::Top: frame = layer.CreateRectangle(sL, sT - c, sR, sT - c - kBandThickness, 0, 0, 0, 0); break;
    case Side::Bottom: frame = layer.CreateRectangle(sL, sB + c + kBandThickness, sR, sB + c, 0, 0, 0, 0); break;
    case Side::Left: frame = layer.CreateRectangle(sL + c, sT, sL + c + kBandThickness, sB, 0, 0, 0, 0); break;
    case Side::Right: frame = layer.CreateRectangle(sR - c - kBandThickness, sT, sR - c, sB, 0, 0, 0, 0); break;
  }
  Bleed::ClearFillAndOutline(frame);
  contents.AddToPowerClip(frame, VARIANT_FALSE);

  kxhost::Document document = application.ActiveDocument();
  const double factor = 1 + 2 * depth;
  switch (side) {
    case Side::Top:
      document.SetReferencePoint(kxhost::ReferenceBottomMiddle);
      frame.Move(0, c);
      frame.Stretch(1, factor, VARIANT_FALSE);
      break;
    case Side::Bottom:
      document.SetReferencePoint(kxhost::ReferenceTopMiddle);
      frame.Move(0, -c);
      frame.Stretch(1, factor, VARIANT_FALSE);
      break;
    case Side::Left:
      document.SetReferencePoint(kxhost::ReferenceRightMiddle);
      frame.Move(-c, 0);
      frame.Stretch(factor, 1, VARIANT_FALSE);
      break;
    case Side::Right:
      document.SetReferencePoint(kxhost::ReferenceLeftMiddle);
      frame.Move(c, 0);
      frame.Stretch(factor, 1, VARIANT_FALSE);
      break;
  }

  double rL = frame.LeftX();
  double rR = frame.RightX();
  double rT = frame.TopY();
  double rB = frame.BottomY();
  switch (side) {
    case Side::Top: rB -= c; break;
    case Side::Bottom: rT += c; break;
    case Side::Left: rR += c; break;
    case Side::Right: rL -= c; break;
  }
  frame.ConvertToCurves();
  kxhost::Curve outline = application.CreateCurve(document);
  kxhost::SubPath path = outline.CreateSubPath(rL, rT);
  path.AppendLineSegment(rR, rT, 0);
  path.AppendLineSegment(rR, rB, 0);
  path.AppendLineSegment(rL, rB, 0);
  path.AppendLineSegment(rL, rT, 0);
  path.SetClosed(VARIANT_TRUE);
  frame.Curve().CopyAssign(outline);
  return frame;
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
