#pragma once
// Read-only view of a document's content, for the renderer, the dump and tests.
//
// The model stores millimetres in page coordinates (x right, y up, origin at
// the page's bottom left). A leaf keeps local geometry and a matrix M mapping
// local to page mm: x' = a*x + c*y + e, y' = b*x + d*y + f. Groups hold no
// matrix; their members do. Lists are front first.
#include "Fwd.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kxhost::detail {
class ChangeLog;
}

namespace kxhost::model {

// A list of tree nodes, front first. Each node lives on the heap and keeps its
// address while it is in the tree, so the host indexes nodes by id and its
// undo history shares unchanged nodes with the document. Copying a list
// copies its nodes (a deep copy, like a list of values).
// The nodes are stored back first, so that putting one in front (the usual
// place for new and moved shapes) moves no other; each node remembers where
// it was stored (`listSlot`), so finding its place rarely needs a scan.
template <class T>
class NodeList {
  using Ptrs = std::vector<std::shared_ptr<T>>;

  template <class Ref, class Base>
  class Iter {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::remove_reference_t<Ref>*;
    using reference = Ref;
    Iter() = default;
    explicit Iter(Base it) : it_(it) {}
    Ref operator*() const { return **it_; }
    pointer operator->() const { return it_->get(); }
    Iter& operator++() { ++it_; return *this; }
    Iter operator++(int) { Iter t = *this; ++it_; return t; }
    Iter& operator--() { --it_; return *this; }
    Iter operator--(int) { Iter t = *this; --it_; return t; }
    bool operator==(const Iter& o) const { return it_ == o.it_; }
    bool operator!=(const Iter& o) const { return it_ != o.it_; }
   private:
    Base it_{};
  };

 public:
  using Ptr = std::shared_ptr<T>;
  using iterator = Iter<T&, typename Ptrs::const_reverse_iterator>;
  using const_iterator = Iter<const T&, typename Ptrs::const_reverse_iterator>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  NodeList() = default;
  // A list of these values, front first.
  explicit NodeList(std::vector<T>&& values) {
    items_.reserve(values.size());
    for (auto it = values.rbegin(); it != values.rend(); ++it) items_.push_back(std::make_shared<T>(std::move(*it)));
  }
  NodeList(const NodeList& o) {
    items_.reserve(o.items_.size());
    for (const auto& p : o.items_) items_.push_back(std::make_shared<T>(*p));
  }
  NodeList& operator=(const NodeList& o) {
    if (this != &o) {
      NodeList copy(o);
      items_.swap(copy.items_);
    }
    return *this;
  }
  NodeList(NodeList&&) noexcept = default;
  NodeList& operator=(NodeList&&) noexcept = default;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](size_t i) { return *items_[slot(i)]; }
  const T& operator[](size_t i) const { return *items_[slot(i)]; }
  T& front() { return *items_.back(); }
  const T& front() const { return *items_.back(); }
  T& back() { return *items_.front(); }
  const T& back() const { return *items_.front(); }
  iterator begin() { return iterator(items_.crbegin()); }
  iterator end() { return iterator(items_.crend()); }
  const_iterator begin() const { return const_iterator(items_.crbegin()); }
  const_iterator end() const { return const_iterator(items_.crend()); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  const Ptr& node(size_t i) const { return items_[slot(i)]; }
  // Position of a node, or size() when it is not in this list.
  size_t indexOf(const T* p) const {
    const size_t n = items_.size();
    if (n == 0) return 0;
    const size_t s = std::min(p->listSlot, n - 1);
    // Look where the node was stored, then ever further around it.
    for (size_t d = 0; d <= n; ++d) {
      bool any = false;
      if (s + d < n) {
        any = true;
        if (items_[s + d].get() == p) return found(p, s + d);
      }
      if (d > 0 && d <= s) {
        any = true;
        if (items_[s - d].get() == p) return found(p, s - d);
      }
      if (!any) break;
    }
    return n;
  }

  // Building a list that is not in a document yet. A document's lists change
  // only through the host's recorded operations.
  void push_back(T value) { insertNode(size(), std::make_shared<T>(std::move(value))); }
  void insertNode(size_t at, Ptr p) {
    const size_t s = items_.size() - at;
    p->listSlot = s;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(s), std::move(p));
  }
  Ptr eraseNode(size_t at) {
    const size_t s = slot(at);
    Ptr p = std::move(items_[s]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(s));
    return p;
  }
  // Makes an empty list hold these nodes, front first.
  void assignNodes(std::vector<Ptr> nodes) {
    items_.assign(std::make_move_iterator(nodes.rbegin()), std::make_move_iterator(nodes.rend()));
  }
  void reserve(size_t n) { items_.reserve(n); }
  void clear() { items_.clear(); }

 private:
  size_t slot(size_t i) const { return items_.size() - 1 - i; }
  size_t found(const T* p, size_t s) const {
    p->listSlot = s;
    return items_.size() - 1 - s;
  }

  Ptrs items_;
};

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
  LONG model = 2;                  // see kxhost::ColorModel
  std::array<int, 4> cmyk{};       // CMYK, CMY (3), spot alternate, other models' equivalent
  std::array<int, 3> rgb{};        // RGB and RGB-like
  int gray = 0;                    // grey level (9) or black-and-white value (8)
  std::wstring name;               // spot name, or a created colour's name
  int tint = 100;                  // spot tint
  bool operator==(const Colour& o) const {
    return model == o.model && cmyk == o.cmyk && rgb == o.rgb && gray == o.gray && name == o.name && tint == o.tint;
  }
};

struct FillData {
  LONG type = 0;                 // 0 none, 1 uniform, 2 fountain, others stored as given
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
  LONG mode = 4;
  LONG pixelWidth = 1, pixelHeight = 1;
  // Conversion arguments, stored only.
  bool dithered = false, transparentBackground = false, useColorProfile = false, overprintBlack = false;
  LONG antiAliasing = 0, overprintBlackLimit = 0;
  // The source shapes of a converted bitmap, as they were, and the bitmap's
  // matrix at conversion: draw them through M_now * atConversion^-1.
  std::shared_ptr<const ShapeList> provenance;
  Matrix atConversion;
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

// A shape's own values: everything but its members and contents.
struct ShapeFields {
  LONG id = 0;
  LONG type = 0;
  std::wstring name;
  std::string label;  // fixture label, for lookup only
  bool locked = false;
  Matrix m;
  Box box;                        // local box: rectangles, ellipses, text frames, bitmaps (pixels), opaque types
  std::array<double, 4> radii{};  // rectangles, stored only
  std::vector<Path> paths;        // curves and polygons, local
  Point guide;                    // guideline point, local
  double guideAngle = 0;
  BitmapData bitmap;
  TextData text;
  ShapeList subShapes;  // effect and opaque shapes, page coordinates
  std::wstring symbol;  // symbol instances: the definition's name
  FillData fill;
  OutlineData outline;
  bool overprintFill = false;
  LONG transparency = 0;
  std::vector<LONG> effects;
};

// Shapes are made shared (make_shared), so a record of a change can keep one alive.
struct ShapeData : ShapeFields, std::enable_shared_from_this<ShapeData> {
  ShapeList members;  // groups
  std::optional<ContainerData> container;

  // Where the shape is, kept by the host while it is in a document: the group
  // or container frame holding it, or the layer for a top-level shape.
  ShapeData* parent = nullptr;
  LayerData* layer = nullptr;
  mutable size_t listSlot = 0;  // where its list stored it last (a hint)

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
  mutable size_t listSlot = 0;                     // where its list stored it last (a hint)
};

struct PageData {
  LONG id = 0;
  std::wstring name;
  double width = 210, height = 297;  // mm
  LONG activeLayer = 0;              // layer id
  NodeList<LayerData> layers;
  mutable size_t listSlot = 0;       // where its list stored it last (a hint)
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

  // Kept by the host: the shapes in the document's tree by id, and the record
  // of the running call's changes (null outside a changing call).
  std::unordered_map<LONG, ShapeData*> index;
  detail::ChangeLog* log = nullptr;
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
