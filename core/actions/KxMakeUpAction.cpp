/*
 * Pads each piece of a make-up column to its model block. On a normal page, any missing width or
 * height is filled by a marker strip that shows the finished size. On the UV page, each piece gets
 * an invisible rectangle of the block's size. Each piece is grouped with what was added to it, and
 * the groups are returned in column order. Front pieces are padded on the right, and back pieces
 * are mirrored and padded on the left. A marker is a framed, crossed rectangle with a caption
 * scaled to fit inside it.
 */
#include "KxMakeUpAction.h"

#include "KxRecordCast.h"

#include <KxFormatG.h>
#include <KxRoundTo.h>
#include <kxhost/Color.h>
#include <kxhost/Curve.h>
#include <kxhost/Fill.h>
#include <kxhost/Outline.h>
#include <kxhost/Shape.h>

#include <algorithm>
#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Size differences of at most this much need no padding.
constexpr double kTolerance = 0.1;
// Alignment code passed to AlignToShape to centre the caption on its marker.
constexpr LONG kAlignCentres = 15;

// Copies byte by byte, which is only right for ASCII text such as the %g output used here.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Moves the shape so that the given corner of its box lands on (x, y).
void PlaceByCorner(const kxhost::Document& document, const kxhost::Shape& shape, LONG corner, double x, double y) {
  // The document's reference point is restored afterwards, so other positioning code is not
  // affected.
  const LONG saved = document.ReferencePoint();
  document.SetReferencePoint(corner);
  shape.SetPosition(x, y);
  document.SetReferencePoint(saved);
}

void MakeInvisible(const kxhost::Shape& shape) {
  shape.Fill().ApplyNoFill();
  shape.Outline().SetNoOutline();
}

}  // namespace

// Chooses the UV variant or the marker variant. The record must be a make-up record.
kxhost::ShapeRange KxMakeUpAction::PadColumn(KxModelCellParameter& parameter, const kxhost::ShapeRange& column,
                                             const kxhost::Layer& layer, bool isFront, bool isUVPage) {
  auto& record = RecordOf<KxMakeUpActionParameter>(parameter);
  return isUVPage ? FillModelCellsUV(record, column, layer, isFront) : FillModelCells(record, column, layer, isFront);
}

kxhost::ShapeRange KxMakeUpAction::FillModelCells(KxMakeUpActionParameter& parameter, const kxhost::ShapeRange& column,
                                                  const kxhost::Layer& layer, bool isFront) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = parameter.GetDocument();
  kxhost::ShapeRange result = application.CreateShapeRange();
  const LONG count = column.Count();
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = column.Item(i);
    const double w = RoundTo(shape.SizeWidth(), 2);
    const double h = RoundTo(shape.SizeHeight(), 2);
    const double left = RoundTo(shape.LeftX(), 2);
    const double right = RoundTo(shape.RightX(), 2);
    const double top = RoundTo(shape.TopY(), 2);
    const double bottom = RoundTo(shape.BottomY(), 2);
    const KxModelBlock block = ComputeModelBlock(parameter, w, h);
    // The finished size is the size rounded to 1 decimal, less a bleed on each side: 96.04 wide
    // with a bleed of 3 gives 90.
    const double finishedWidth = RoundTo(w, 1) - 2 * parameter.dBleedWidth;
    const double finishedHeight = RoundTo(h, 1) - 2 * parameter.dBleedWidth;

    kxhost::ShapeRange members = application.CreateShapeRange();
    members.Add(shape);
    // For a block 100 wide and a piece 96 wide, a strip 4 wide and as tall as the piece is added.
    // It goes against the piece's right edge on the front and against its left edge on the back.
    if (std::fabs(w - block.Width()) > kTolerance) {
      kxhost::Shape side = CreateFinishedSizeMark(parameter, layer, block.Width() - w, top - bottom, finishedWidth,
                                                  finishedHeight, true);
      PlaceByCorner(document, side, isFront ? kxhost::ReferenceBottomLeft : kxhost::ReferenceBottomRight,
                    isFront ? right : left, bottom);
      members.Add(side);
    }
    // The lower strip spans the whole block width and hangs from the piece's bottom edge. It
    // starts at the piece's left on the front and ends at its right on the back, so it also runs
    // under the side strip.
    if (std::fabs(h - block.Height()) > kTolerance) {
      kxhost::Shape under = CreateFinishedSizeMark(parameter, layer, block.Width(), block.Height() - h, finishedWidth,
                                                   finishedHeight, false);
      PlaceByCorner(document, under, isFront ? kxhost::ReferenceTopLeft : kxhost::ReferenceTopRight,
                    isFront ? left : right, bottom);
      members.Add(under);
    }
    // One group per column shape, in column order, even when no strip was needed.
    result.Add(members.Group());
  }
  return result;
}

kxhost::ShapeRange KxMakeUpAction::FillModelCellsUV(KxMakeUpActionParameter& parameter,
                                                    const kxhost::ShapeRange& column, const kxhost::Layer& layer,
                                                    bool isFront) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::ShapeRange result = application.CreateShapeRange();
  const LONG count = column.Count();
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = column.Item(i);
    const KxModelBlock block =
        ComputeModelBlock(parameter, RoundTo(shape.SizeWidth(), 2), RoundTo(shape.SizeHeight(), 2));
    const double top = shape.TopY();
    // Back pieces align their right edges: a piece whose right edge is at 200, with a block 100
    // wide, gets a rectangle from 100 to 200.
    const double left = isFront ? shape.LeftX() : shape.RightX() - block.Width();
    kxhost::Shape cell = layer.CreateRectangle(left, top, left + block.Width(), top - block.Height());
    // No fill and no outline, so it only widens the group's bounds to the block.
    MakeInvisible(cell);
    kxhost::ShapeRange members = application.CreateShapeRange();
    members.Add(shape);
    members.Add(cell);
    result.Add(members.Group());
  }
  return result;
}

kxhost::Shape KxMakeUpAction::CreateFinishedSizeMark(KxMakeUpActionParameter& parameter, const kxhost::Layer& layer,
                                                     double pieceWidth, double pieceHeight, double finishedWidth,
                                                     double finishedHeight, bool isSide) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Curve curve = application.CreateCurve(parameter.GetDocument());
  kxhost::SubPath frame = curve.CreateSubPath(0, 0);
  frame.AppendLineSegment(pieceWidth, 0);
  frame.AppendLineSegment(pieceWidth, pieceHeight);
  frame.AppendLineSegment(0, pieceHeight);
  frame.AppendLineSegment(0, 0);
  frame.SetClosed(VARIANT_TRUE);
  // Both diagonals are added as open subpaths inside the closed frame.
  curve.CreateSubPath(0, 0).AppendLineSegment(pieceWidth, pieceHeight);
  curve.CreateSubPath(pieceWidth, 0).AppendLineSegment(0, pieceHeight);
  kxhost::Shape mark = layer.CreateCurve(curve);
  mark.Outline().SetProperties(0.1, {}, {}, {}, {}, -2, -2, -1, -1, -9999.0, 0, -1.0, 0.0, 0.0);
  mark.Fill().ApplyUniformFill(application.CreateCMYKColor(0, 0, 10, 0));
  mark.Outline().Color().CMYKAssign(0, 100, 100, 0);

  // Numbers as printf's %g writes them in the C locale, whatever Qt set up.
  const std::wstring caption =
      L"成品尺寸：  " + Widen(KxFormatG(finishedWidth)) + L"  ×  " + Widen(KxFormatG(finishedHeight));
  // The side strip's text box is made with width and height swapped and then turned 90 degrees, so
  // the caption runs along the tall strip.
  kxhost::Shape text =
      isSide ? layer.CreateParagraphText(0, 0, pieceHeight, pieceWidth, caption, 4100, 136, L"宋体", 2.0, -2, -2, 7, 6)
             : layer.CreateParagraphText(0, 0, pieceWidth, pieceHeight, caption, 4100, 136, L"宋体", 2.0, -2, -2, 7, 6);
  if (isSide) text.Rotate(90);
  text.ConvertToCurves();
  // The caption is scaled to fit inside the marker with a little room: text 40 tall and 5 wide on
  // a strip 60 tall and 4 wide gives a ratio of max(0.67, 1.25) + 0.1 = 1.35. A ratio below 1
  // enlarges the text.
  const double ratio = std::max(text.SizeHeight() / mark.SizeHeight(), text.SizeWidth() / mark.SizeWidth()) + 0.1;
  text.SetSizeHeight(text.SizeHeight() / ratio);
  text.SetSizeWidth(text.SizeWidth() / ratio);
  text.Fill().ApplyUniformFill(application.CreateCMYKColor(0, 100, 100, 0));
  text.OrderBackOf(mark);
  // The caption is stacked just behind the marker and centred on it.
  text.AlignToShape(kAlignCentres, mark, 2);

  kxhost::ShapeRange members = application.CreateShapeRange();
  members.Add(mark);
  members.Add(text);
  return members.Group();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
