#pragma once
// Shapes: the live shape collections and one shape.
//
// Lengths are in the document's unit. The box is the upright bounding box in
// page coordinates, outline excluded. Document.Selection() gives a pseudo-shape
// for which only the box getters, position and edge setters, Move, Group() and
// ClearSelection() work; other calls raise E_NOTIMPL.
#include "Fwd.h"

namespace kxhost {

// Shape type codes.
enum ShapeType : LONG {
  ShapeNone = 0,
  ShapeRectangle = 1,
  ShapeEllipse = 2,
  ShapeCurve = 3,
  ShapePolygon = 4,
  ShapeBitmap = 5,
  ShapeText = 6,
  ShapeGroup = 7,
  ShapeGuideline = 9,
  ShapeEffect10 = 10,
  ShapeExtrudedGroup = 11,
  ShapeOle = 12,
  ShapeEffect13 = 13,
  ShapeEffect14 = 14,
  ShapeEffect16 = 16,
  ShapeEffect18 = 18,
  ShapeSpecialFill = 20,
  ShapeSymbol = 23,
};

// Flip axes.
enum FlipAxes : LONG { FlipHorizontal = 1, FlipVertical = 2, FlipBoth = 3 };

class Shapes : public Object {
 public:
  using Object::Object;
  LONG Count() const;
  kxhost::Shape Item(LONG index) const;  // 1-based, front first
  kxhost::ShapeRange All() const;        // a snapshot
};

class Shape : public Object {
 public:
  using Object::Object;

  // Identity and structure.
  LONG Type() const;
  LONG StaticID() const;
  std::wstring Name() const;
  void SetName(const std::wstring& name) const;
  kxhost::Layer Layer() const;
  kxhost::Shape ParentGroup() const;  // null at the top of a layer or of contents
  kxhost::Shapes Shapes() const;      // group members; empty for other types
  VARIANT_BOOL Locked() const;
  void SetLocked(VARIANT_BOOL locked) const;
  VARIANT_BOOL Selected() const;
  void CreateSelection() const;  // makes this the only selected shape
  void AddToSelection() const;
  void ClearSelection() const;          // deselects every shape of the document
  kxhost::PowerClip PowerClip() const;  // the shape's container, or null

  kxhost::Fill Fill() const;
  kxhost::Outline Outline() const;
  kxhost::Transparency Transparency() const;
  kxhost::Effects Effects() const;
  VARIANT_BOOL OverprintFill() const;
  void SetOverprintFill(VARIANT_BOOL on) const;
  kxhost::Bitmap Bitmap() const;  // null unless a bitmap
  kxhost::Text Text() const;      // null unless a text
  kxhost::Symbol Symbol() const;  // null unless a symbol instance
  kxhost::Curve Curve() const;    // null unless a curve (type 3)

  // Geometry.
  double LeftX() const;
  double RightX() const;
  double TopY() const;
  double BottomY() const;
  void SetLeftX(double x) const;  // edge setters ignore the reference point
  void SetTopY(double y) const;
  void SetBottomY(double y) const;
  double SizeWidth() const;
  double SizeHeight() const;
  void SetSizeWidth(double width) const;  // about the reference point
  void SetSizeHeight(double height) const;
  void SetSize(double width, double height) const;
  double PositionX() const;  // the reference point of the box
  double PositionY() const;
  void SetPositionX(double x) const;
  void SetPositionY(double y) const;
  void SetPosition(double x, double y) const;
  void Move(double dx, double dy) const;
  void Stretch(double sx, double sy, VARIANT_BOOL stretchCharacters = VARIANT_FALSE) const;
  void Flip(LONG axes) const;
  void Rotate(double angle) const;  // degrees, counter-clockwise about the box centre
  double RotationAngle() const;
  void AlignToShape(LONG code, const kxhost::Shape& target, LONG mode = 0) const;

  // Create, copy, delete, order, group.
  kxhost::Shape Duplicate(double dx = 0, double dy = 0) const;
  void Delete() const;
  void MoveToLayer(const kxhost::Layer& layer) const;
  void OrderFrontOf(const kxhost::Shape& target) const;
  void OrderBackOf(const kxhost::Shape& target) const;
  void OrderForwardOne() const;
  void OrderBackOne() const;
  kxhost::Shape Group() const;  // the selection pseudo-shape only
  void Ungroup() const;
  void AddToPowerClip(const kxhost::Shape& frame, VARIANT_BOOL centre) const;

  // Conversions.
  void ConvertToCurves() const;
  kxhost::Shape ConvertToBitmapEx(LONG mode, VARIANT_BOOL dithered, VARIANT_BOOL transparentBackground, LONG resolution,
                                  LONG antiAliasing, VARIANT_BOOL useColorProfile, VARIANT_BOOL overprintBlack,
                                  LONG overprintBlackLimit) const;
  kxhost::ShapeRange Separate() const;
  // This shape is the cutter; returns the part of target outside it, or null.
  kxhost::Shape Trim(const kxhost::Shape& target, VARIANT_BOOL leaveSource, VARIANT_BOOL leaveTarget) const;
};

}  // namespace kxhost
