#pragma once
// Curves (straight segments only) and their subpaths. A curve is free (made by
// the application) or a curve shape's path.
#include "Fwd.h"

namespace kxhost {

class Curve : public Object {
 public:
  using Object::Object;
  kxhost::SubPath CreateSubPath(double x, double y) const;
  // Replaces a curve shape's path by the source's subpaths (page coordinates, matrix reset).
  void CopyAssign(const kxhost::Curve& source) const;
};

class SubPath : public Object {
 public:
  using Object::Object;
  void AppendLineSegment(double x, double y, LONG flag = 0) const;
  VARIANT_BOOL Closed() const;
  void SetClosed(VARIANT_BOOL closed) const;
};

}  // namespace kxhost
