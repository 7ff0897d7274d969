#pragma once
// Read-only view of a document's content, for the renderer, the dump and tests.
//
// The model stores millimetres in page coordinates (x right, y up, origin at
// the page's bottom left). A leaf keeps local geometry and a matrix M mapping
// local to page mm: x' = a*x + c*y + e, y' = b*x + d*y + f. Groups hold no
// matrix; their members do. Lists are front first.
#include "CopyOnWrite.h"
#include "FlatMap.h"
#include "HeapOptional.h"
#include "Fwd.h"
#include "NodeList.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kxhost::detail {
class ChangeLog;
}

namespace kxhost::model {

struct Point {
  double x = 0, y = 0;
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // (this * o): apply o first, then this.
  Matrix operator*(const Matrix& o) const;
  Matrix inverse() const;
  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotate(double degrees);  // exact for multiples of 90
  bool operator==(const Matrix& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f;
  }
};

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  double centerX() const { return (left + right) / 2; }
  double centerY() const { return (bottom + top) / 2; }
  Box unite(const Box& o) const;
  static Box around(const std::vector<Point>& pts);
};

struct Path {
  bool closed = false;
  std::vector<Point> pts;
  std::vector<LONG> flags;  // per appended segment, stored only
};

struct Colour {
  LONG model = 2;             // see kxhost::ColorModel
  std::array<int, 4> cmyk{};  // CMYK, CMY (3), spot alternate, other models' equivalent
  std::array<int, 3> rgb{};   // RGB and RGB-like
  int gray = 0;               // grey level (9) or black-and-white value (8)
  std::wstring name;          // spot name, or a created colour's name
  int tint = 100;             // spot tint
  bool operator==(const Colour& o) const {
    return model == o.model && cmyk == o.cmyk && rgb == o.rgb && gray == o.gray && name == o.name && tint == o.tint;
  }
};

struct FillData {
  LONG type = 0;  // 0 none, 1 uniform, 2 fountain, others stored as given
  Colour uniform;
  std::vector<Colour> fountain;  // start, intermediates..., end (at least two for a fountain)
};

struct OutlineData {
  LONG type = 0;
  double width = 0;  // mm
  Colour color;
  LONG dashCount = 0, startArrow = 0, endArrow = 0;
  std::array<double, 9> properties{};  // SetProperties' trailing values, stored only
};

struct ShapeData;
struct LayerData;
struct PageData;
using ShapeList = NodeList<ShapeData>;

struct BitmapData {
  // Pixels a side: the most a file holds, so the most a conversion makes.
  static constexpr LONG kMaxSide = 1000000000;

  LONG mode = 4;
  LONG pixelWidth = 1, pixelHeight = 1;
  // Conversion arguments, stored only.
  bool dithered = false, transparentBackground = false, useColorProfile = false, overprintBlack = false;
  LONG antiAliasing = 0, overprintBlackLimit = 0;
  // The source shapes of a converted bitmap, as they were, and the bitmap's
  // matrix at conversion: draw them through M_now * atConversion^-1.
  std::shared_ptr<const ShapeList> provenance;
  Matrix atConversion;
  // The crop path a trim leaves, in pixel coordinates: the bitmap keeps its
  // pixels and shows (and measures) only what lies inside. Null: the whole
  // pixel rectangle. Copies of the bitmap share it.
  std::shared_ptr<const std::vector<Point>> crop;
};

struct TextData {
  std::wstring string, font;
  double size = 12;  // pt
  LONG language = 0, charset = 0;
  std::array<LONG, 4> styles{};
};

struct ContainerData {
  bool lock = true;
  ShapeList shapes;  // front first
};

// What few shapes have, kept apart from the values every shape has.
struct ShapeExtras {
  std::string label;              // fixture label, for lookup only
  std::array<double, 4> radii{};  // rectangles, stored only
  Point guide;                    // guideline point, local
  double guideAngle = 0;
  std::wstring symbol;  // symbol instances: the definition's name
  std::vector<LONG> effects;
};

// A shape's own values: everything but its members and contents.
struct ShapeFields {
  LONG id = 0;
  LONG type = 0;
  std::wstring name;
  bool locked = false;
  Matrix m;
  Box box;  // local box: rectangles, ellipses, text frames, bitmaps (pixels), opaque types
  // Shared with copies and undo images until changed (edit()).
  CopyOnWrite<std::vector<Path>> paths;  // curves and polygons, local
  CopyOnWrite<BitmapData> bitmap;
  CopyOnWrite<TextData> text;
  CopyOnWrite<FillData> fill;
  CopyOnWrite<OutlineData> outline;
  CopyOnWrite<ShapeExtras> extras;
  ShapeList subShapes;  // effect and opaque shapes, page coordinates
  bool overprintFill = false;
  LONG transparency = 0;
};

// Shapes are made shared (make_shared), so a record of a change can keep one alive.
struct ShapeData : ShapeFields, std::enable_shared_from_this<ShapeData> {
  ShapeList members;                      // groups
  HeapOptional<ContainerData> container;  // container frames (power clips)

  // Where the shape is, kept by the host while it is in a document: the group
  // or container frame holding it, or the layer for a top-level shape.
  ShapeData* parent = nullptr;
  LayerData* layer = nullptr;
  mutable ListHint listHint;  // where its list keeps it

  bool isGroup() const { return type == 7; }
};

enum class LayerKind { Normal, Guides, Desktop, Grid };

struct LayerData {
  LONG id = 0;
  std::wstring name;
  LayerKind kind = LayerKind::Normal;
  std::array<bool, 3> switches{true, true, true};  // visible, printable, editable
  ShapeList shapes;                                // front first
  PageData* page = nullptr;                        // kept by the host
  mutable ListHint listHint;                       // where its list keeps it
};

struct PageData {
  LONG id = 0;
  std::wstring name;
  double width = 210, height = 297;  // mm
  LONG activeLayer = 0;              // layer id
  NodeList<LayerData> layers;
  mutable ListHint listHint;  // where its list keeps it
};

// Boxes of crop paths already measured, by crop and the linear part of the
// shape's matrix: copies of a cropped bitmap, wherever they lie, walk the
// crop once. An entry whose crop is gone is worked out again, as another
// crop may have its address.
struct CropBoxes {
  struct Entry {
    std::weak_ptr<const std::vector<Point>> crop;
    Box box;  // the crop under the linear part, before the translation
  };
  std::map<std::pair<const std::vector<Point>*, std::array<double, 4>>, Entry> known;
};

struct Content {
  Content() = default;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  PageData master;
  NodeList<PageData> pages;
  std::map<std::wstring, ShapeList> symbols;
  LONG activePage = 0;          // page id
  std::vector<LONG> editStack;  // container frames entered, outermost first

  // Kept by the host: the shapes, layers and pages in the document's tree by
  // id, and the record of the running call's changes (null outside a
  // changing call).
  FlatMap<LONG, ShapeData*> index;
  FlatMap<LONG, LayerData*> layerIndex;
  FlatMap<LONG, PageData*> pageIndex;
  detail::ChangeLog* log = nullptr;
  // Kept by the host with the symbols: the levels each symbol's definition
  // takes up, the definitions its instances place counted, so a call measures
  // an instance without walking its definition.
  std::map<std::wstring, int> symbolHeights;
  // Worked out by boxOf, never part of the document.
  mutable CropBoxes cropBoxes;
};

// Geometry of shapes, in page mm.
// The box (outline excluded); symbols need the content's definitions.
Box boxOf(const ShapeData& shape, const Content& content);
// A leaf's outline as page-coordinate polylines: rectangles, text frames,
// bitmaps and opaque types give their transformed box, ellipses 64 segments.
std::vector<Path> pagePaths(const ShapeData& shape);

// The content of an open document (throws HostError for null or stale handles).
const Content& contentOf(const kxhost::Document& document);
// Ids of the document's selected shapes.
std::set<LONG> selectionOf(const kxhost::Document& document);
// The shape a handle names, or nullptr.
const ShapeData* shapeOf(const kxhost::Shape& shape);

}  // namespace kxhost::model
