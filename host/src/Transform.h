#pragma once
// Box and transform operations on a set of shapes (one shape, the selection or a range).
#include "Call.h"

namespace kxhost::detail {

// Union box of the shapes in page mm; 0 x 0 at the origin for none.
Box unionBox(Content& content, const std::vector<LONG>& ids);
void applyTo(Content& content, const std::vector<LONG>& ids, const Matrix& t);
Matrix scaleAbout(model::Point p, double sx, double sy);

// The geometry operations shared by shapes, the selection and ranges.
// Values are in the document's unit; each checks its arguments first.
double boxEdge(Ctx& c, const std::vector<LONG>& ids, char edge);  // 'L', 'R', 'T', 'B', 'W', 'H'
void setEdge(Ctx& c, const std::vector<LONG>& ids, char edge, double value);
double position(Ctx& c, const std::vector<LONG>& ids, bool x);
void setPosition(Ctx& c, const std::vector<LONG>& ids, std::optional<double> x, std::optional<double> y);
void setSize(Ctx& c, const std::vector<LONG>& ids, std::optional<double> w, std::optional<double> h);
void stretch(Ctx& c, const std::vector<LONG>& ids, double sx, double sy);
void moveBy(Ctx& c, const std::vector<LONG>& ids, double dx, double dy);

// Groups the shapes in the parent of the one first in page order, at its place.
LONG groupShapes(Ctx& c, std::vector<LONG> ids);

// The distinct live ids of a range; a stale item raises E_FAIL.
std::vector<LONG> rangeIds(Ctx& c, const std::vector<ShapeRef>& items, bool skipStale = false);

}  // namespace kxhost::detail
