// Matrices, boxes and the page geometry of shapes.
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace kxhost::model {

// Treats a..f as the matrix [a c e; b d f] acting on column vectors, with o applied first, so the
// result maps p to this(o(p)).
Matrix Matrix::operator*(const Matrix& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

// A matrix with zero determinant returns a default-constructed Matrix.
Matrix Matrix::inverse() const {
  double det = a * d - b * c;
  if (det == 0) return {};
  // Inverts the 2x2 part, then maps the translation back through it: scale 2 with e=4 gives ia=0.5
  // and a new e of -2.
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

Matrix Matrix::rotate(double degrees) {
  // Reduces the angle into [0,360), so -90 becomes 270.
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  double s, c;
  // Quarter turns use exact values, so 90 degrees maps (1,0) to exactly (0,1) with no rounding
  // residue.
  if (r == 0) {
    s = 0, c = 1;
  } else if (r == 90) {
    s = 1, c = 0;
  } else if (r == 180) {
    s = 0, c = -1;
  } else if (r == 270) {
    s = -1, c = 0;
  } else {
    double rad = r * M_PI / 180.0;
    s = std::sin(rad), c = std::cos(rad);
  }
  return {c, s, -s, c, 0, 0};
}

Box Box::unite(const Box& o) const {
  return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
}

Box Box::around(const std::vector<Point>& pts) {
  // No points gives a default Box.
  if (pts.empty()) return {};
  // Seeded from the first point so the box is tight rather than stretched to include zero.
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Point& p : pts) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

namespace {

// Lower-left first, then counter-clockwise with y pointing up.
std::vector<Point> corners(const Box& b) {
  return {{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}};
}

std::vector<Point> transformed(const Matrix& m, const std::vector<Point>& pts) {
  std::vector<Point> out;
  out.reserve(pts.size());
  for (const Point& p : pts) out.push_back(m.apply(p));
  return out;
}

Box unionOf(const ShapeList& shapes, const Content& content) {
  Box box;
  // The first shape's box is taken as is rather than united with a default Box. An empty list
  // returns a default Box.
  bool first = true;
  for (const ShapeData& s : shapes) {
    Box b = boxOf(s, content);
    box = first ? b : box.unite(b);
    first = false;
  }
  return box;
}

// Most crop boxes kept at a time: the rest are worked out again.
constexpr size_t kMostCropBoxes = 4096;

// A crop's box under the matrix. Rounding is monotonic, so adding the
// translation to the box of the linear part gives the box of the moved points
// bit for bit.
Box croppedBox(const ShapeData& s, const Content& content) {
  const Matrix& m = s.m;
  auto& known = content.cropBoxes.known;
  // Keyed by the crop's address and the linear part only, so shapes that differ just in
  // translation share an entry.
  const auto key = std::make_pair(s.bitmap->crop.get(), std::array<double, 4>{m.a, m.b, m.c, m.d});
  auto found = known.find(key);
  // The weak pointer detects a freed crop, whose address may by then belong to another crop, and
  // forces a recompute.
  if (found == known.end() || found->second.crop.expired()) {
    // When full, the whole cache is dropped at once; overwriting an existing key does not grow it,
    // so no clear happens then.
    if (found == known.end() && known.size() >= kMostCropBoxes) known.clear();
    const Box linear = Box::around(transformed({m.a, m.b, m.c, m.d, 0, 0}, *s.bitmap->crop));
    found = known.insert_or_assign(key, CropBoxes::Entry{s.bitmap->crop, linear}).first;
  }
  const Box& b = found->second.box;
  // The translation is added last: a linear box from -1 to 1 with e=10 becomes 9 to 11.
  return {b.left + m.e, b.bottom + m.f, b.right + m.e, b.top + m.f};
}

}  // namespace

std::vector<Point> ellipsePolygon(const Box& box) {
  std::vector<Point> pts;
  double cx = box.centerX(), cy = box.centerY(), rx = box.width() / 2, ry = box.height() / 2;
  // 64 points counter-clockwise from angle 0, at the right edge, with no repeated closing point.
  for (int i = 0; i < 64; ++i) {
    double t = 2 * M_PI * i / 64;
    pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return pts;
}

Box boxOf(const ShapeData& s, const Content& content) {
  switch (s.type) {
    case 7: return unionOf(s.members, content);
    case 9: {
      // A single transformed point gives a zero-size box.
      Point p = s.m.apply(s.extras->guide);
      return {p.x, p.y, p.x, p.y};
    }
    case 23: {
      auto it = content.symbols.find(s.extras->symbol);
      // A missing or empty symbol gives the shape's transformed origin as a zero-size box.
      if (it == content.symbols.end() || it->second.empty()) {
        Point p = s.m.apply({0, 0});
        return {p.x, p.y, p.x, p.y};
      }
      // Transforms the corners of the symbol's box, so under rotation the result can be larger
      // than the box of the symbol's own points.
      return Box::around(transformed(s.m, corners(unionOf(it->second, content))));
    }
    case 2: {
      const Matrix& m = s.m;
      double rx = s.box.width() / 2, ry = s.box.height() / 2;
      Point c = m.apply({s.box.centerX(), s.box.centerY()});
      // Exact bounds of the transformed ellipse: each half-extent is the length of a matrix row
      // scaled by the radii. A 90-degree rotation with rx=3 and ry=1 gives ex=1 and ey=3.
      double ex = std::sqrt(m.a * rx * m.a * rx + m.c * ry * m.c * ry);
      double ey = std::sqrt(m.b * rx * m.b * rx + m.d * ry * m.d * ry);
      return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
    }
    case 3:
    case 4: {
      std::vector<Point> pts;
      for (const Path& p : *s.paths)
        for (const Point& q : p.pts) pts.push_back(s.m.apply(q));
      // A shape with no path points gives its transformed origin as a zero-size box.
      if (pts.empty()) {
        Point p = s.m.apply({0, 0});
        return {p.x, p.y, p.x, p.y};
      }
      return Box::around(pts);
    }
    case 5:
      // A cropped bitmap is bounded by its crop polygon through the cache; otherwise by its
      // transformed box.
      if (s.bitmap->crop) return croppedBox(s, content);
      return Box::around(transformed(s.m, corners(s.box)));
    default: return Box::around(transformed(s.m, corners(s.box)));
  }
}

std::vector<Path> pagePaths(const ShapeData& s) {
  std::vector<Path> out;
  switch (s.type) {
    case 7:
    case 9:
    // These types produce no page paths.
    case 23: return out;
    // The ellipse becomes the closed 64-point polygon with empty flags.
    case 2: out.push_back({true, transformed(s.m, ellipsePolygon(s.box)), {}}); return out;
    case 3:
    case 4:
      for (const Path& p : *s.paths) out.push_back({p.closed, transformed(s.m, p.pts), p.flags});
      return out;
    // The crop polygon, when present, replaces the box corners.
    case 5: out.push_back({true, transformed(s.m, s.bitmap->crop ? *s.bitmap->crop : corners(s.box)), {}}); return out;
    default: out.push_back({true, transformed(s.m, corners(s.box)), {}}); return out;
  }
}

}  // namespace kxhost::model
