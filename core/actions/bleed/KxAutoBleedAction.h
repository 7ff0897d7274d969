#pragma once
// "自动出血": grows every piece of the active page by the bleed width beyond
// its finished size. Each piece that does not carry the bleed yet is rebuilt
// on a temporary layer from a copy of it and the pieces one of four bleed
// modes makes, grouped and put back at its place on its own layer.
#include "KxBaseAction.h"
#include "KxBleedRecords.h"

#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAutoBleedActionParameter;

class KxAutoBleedAction : public KxBaseAction {
 public:
  explicit KxAutoBleedAction(IKxActionServices* services);

  bool Check(KxActionParameter& parameter) override { return CheckHasShapes(parameter); }
  void Run(KxActionParameter& parameter) override;

  // The finished size a shape of this size stands for; width and height come in as 0.
  void InferFinishedSize(const kxhost::Shape& shape, double bleed, double& width, double& height) const;
  static void InferFinishedSize(double shapeWidth, double shapeHeight, double bleed, double& width, double& height);
  void BleedShape(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, double finishedWidth,
                  double finishedHeight);
  // Moves the shape so that its position at the document's reference point becomes (x, y).
  void MoveShapeTo(const kxhost::Document& document, const kxhost::Shape& shape, double x, double y) const;
  // Removes outlines thinner than 0.5 from the direct members that span the artwork.
  void RemoveEdgeOutlines(const kxhost::Shape& shape, double tolerance, double extraWidth, double extraHeight) const;

  // Mode 0: mirrored copies of the artwork cut to the bleed.
  void MirrorBleed(KxAutoBleedActionParameter& parameter, const kxhost::Shape& copy, const KxBleedMargins& margins);
  void MergeMirrorPieces(KxAutoBleedActionParameter& parameter, const kxhost::Shape& copy,
                         const kxhost::ShapeRange& pieces);
  // Mode 1: the artwork's outer band stretched across the bleed.
  void BleedPositionBleed(KxAutoBleedActionParameter& parameter, const kxhost::Shape& copy,
                          const KxBleedMargins& margins);
  // Modes 2 and 3: edges stretched out to the bleed edge, bitmaps pre-bled and stripped (mode 3).
  void VectorBleed(KxAutoBleedActionParameter& parameter, const KxBleedBounds& bounds, const KxBleedMargins& margins);
  void VectorBitmapBleed(KxAutoBleedActionParameter& parameter, const KxBleedBounds& bounds,
                         const KxBleedMargins& margins);

  // The edge stretches: true when the edge was moved out to the bleed edge.
  void VectorBleedSides(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, const KxBleedBounds& bounds,
                        const KxBleedMargins& margins, const std::wstring& name);
  bool VectorBleedLeft(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, const KxBleedBounds& bounds,
                       const KxBleedMargins& margins, const std::wstring& name);
  bool VectorBleedRight(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, const KxBleedBounds& bounds,
                        const KxBleedMargins& margins, const std::wstring& name);
  bool VectorBleedTop(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, const KxBleedBounds& bounds,
                      const KxBleedMargins& margins, const std::wstring& name);
  bool VectorBleedBottom(KxAutoBleedActionParameter& parameter, const kxhost::Shape& shape, const KxBleedBounds& bounds,
                         const KxBleedMargins& margins, const std::wstring& name);

  // Mode 3's treatment of one bitmap and its side pieces.
  void PreBleedBitmap(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap, const KxBleedBounds& bounds,
                      const KxBleedMargins& margins);
  kxhost::Shape BitmapBleedTop(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                               const KxBleedBounds& bounds, const KxBleedMargins& margins, double& depth);
  kxhost::Shape BitmapBleedBottom(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                  const KxBleedBounds& bounds, const KxBleedMargins& margins, double& depth);
  kxhost::Shape BitmapBleedLeft(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                const KxBleedBounds& bounds, const KxBleedMargins& margins, double& depth);
  kxhost::Shape BitmapBleedRight(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                                 const KxBleedBounds& bounds, const KxBleedMargins& margins, double& depth);
  void MergeBitmapPieces(KxAutoBleedActionParameter& parameter, const kxhost::Shape& bitmap,
                         const kxhost::ShapeRange& pieces);

  // The strips: a band of the source stretched out past one of its edges by depth.
  kxhost::Shape MakeTopStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source, double depth);
  kxhost::Shape MakeBottomStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source, double depth);
  kxhost::Shape MakeLeftStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source, double depth);
  kxhost::Shape MakeRightStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source, double depth);

  // How far mirrored pieces overlap the artwork.
  const double dMirrorOverlap;
  // Bitmap pre-bleed and strip inset; a bitmap edge needing no more than this is stretched.
  const double dPreBleed;

 private:
  // The walk shared by modes 2 and 3 over the active layer (container contents when entered).
  void VectorWalk(KxAutoBleedActionParameter& parameter, const KxBleedBounds& bounds, const KxBleedMargins& margins,
                  bool withBitmaps);
  // One strip; the side decides the band, the reference point, the move, the stretch and the outline.
  enum class Side { Top, Bottom, Left, Right };
  kxhost::Shape MakeStrip(KxAutoBleedActionParameter& parameter, const kxhost::Shape& source, double depth, Side side);
  // Logs "矢量物件<side>需要出血: %.3f" through the text buffer.
  void LogEdgeDepth(const wchar_t* side, double depth);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
