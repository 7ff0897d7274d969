#pragma once
// A shape range: a snapshot list of shape references.
#include "Fwd.h"

namespace kxhost {

class ShapeRange : public Object {
 public:
  using Object::Object;

  LONG Count() const;
  kxhost::Shape Item(LONG index) const;  // 1-based; a deleted shape's item is stale
  void Add(const kxhost::Shape& shape) const;
  void AddRange(const kxhost::ShapeRange& range) const;
  void Remove(LONG index) const;
  void RemoveAll() const;
  kxhost::ShapeRange Clone() const;

  kxhost::Shape Group() const;
  void UngroupAll() const;
  void Delete() const;
  kxhost::ShapeRange Duplicate(double dx = 0, double dy = 0) const;
  void MoveToLayer(const kxhost::Layer& layer) const;
  void ClearSelection() const;  // deselects the document's shapes; the range keeps its members

  double LeftX() const;
  double RightX() const;
  double TopY() const;
  double BottomY() const;
  void SetLeftX(double x) const;
  void SetTopY(double y) const;
  void SetBottomY(double y) const;
  double SizeWidth() const;
  double SizeHeight() const;
  void SetSizeWidth(double width) const;
  void SetSizeHeight(double height) const;
  void SetSize(double width, double height) const;

  kxhost::Shape ConvertToBitmapEx(LONG mode, VARIANT_BOOL dithered, VARIANT_BOOL transparentBackground, LONG resolution,
                                  LONG antiAliasing, VARIANT_BOOL useColorProfile, VARIANT_BOOL overprintBlack,
                                  LONG overprintBlackLimit) const;
};

}  // namespace kxhost
