/*
 * Curve and SubPath calls edit either a free curve held by the handle, whose points are page mm,
 * or a curve shape's paths in the shape's local space. Each call runs its body through invoke or
 * query with an operation name and interface id. effectOf marks shape edits as Content and
 * free-curve edits or null handles as Setting. pathsToExtend records an undo action that pops
 * exactly what the coming push adds, so its callers must push exactly one subpath, or one point
 * and one flag, right after calling it.
 */
#include "kxhost/Curve.h"

#include "Alive.h"
#include "Call.h"
#include "kxhost/Iids.h"

namespace kxhost {

using namespace detail;

namespace {

// A free curve's points are page mm; a curve shape's are local (through its matrix).
CallKind effectOf(const NodePtr& node) { return node && !node->curve ? CallKind::Content : CallKind::Setting; }

// Read-only access; records no undo step.
const std::vector<model::Path>& pathsOf(Ctx& c) {
  if (c.node().curve) return *c.node().curve;
  return *c.shape().paths;
}

// The paths to change. A shape's appended point or subpath is recorded as
// itself, not as a copy of the whole curve.
std::vector<model::Path>& pathsToExtend(Ctx& c, bool newSubPath) {
  if (c.node().curve) return *c.node().curve;
  // The shape is reached as const, so it is cast to be edited; changes go through paths.edit().
  auto& s = const_cast<ShapeData&>(c.shape());
  if (ChangeLog* log = c.content().log) {
    if (newSubPath) {
      // The closure holds the shape by shared pointer, so the undo action can still run after the
      // shape leaves the content.
      log->record([hold = s.shared_from_this()] { hold->paths.edit().pop_back(); }, &s);
    } else {
      // The subpath this handle stands for; its undo pops both the point and the flag that
      // AppendLineSegment adds.
      auto k = static_cast<size_t>(c.node().sub);
      log->record(
          [hold = s.shared_from_this(), k] {
            auto& path = hold->paths.edit()[k];
            path.pts.pop_back();
            path.flags.pop_back();
          },
          &s);
    }
  }
  return s.paths.edit();
}

// Caller units are turned into mm, then for a shape carried through the inverse matrix, so the
// stored local point lands at the given page position.
model::Point toLocal(Ctx& c, double x, double y) {
  model::Point p{c.toMm(x), c.toMm(y)};
  if (c.node().curve) return p;
  return c.shape().m.inverse().apply(p);
}

// Lengths of a free curve use its document's unit (millimetres without one).
double scaleOf(Ctx& c) { return c.node().doc ? c.doc().mmPerUnit() : 1.0; }

}  // namespace

// Adds an open subpath holding one point and returns a handle to it: a curve with two subpaths
// gives the new handle index 2.
SubPath Curve::CreateSubPath(double x, double y) const {
  return invoke(node_, "Curve.CreateSubPath", iid::Curve, effectOf(node_), joinArgs({num(x), num(y)}), [&](Ctx& c) {
    model::Point p = c.node().curve ? model::Point{x * scaleOf(c), y * scaleOf(c)} : toLocal(c, x, y);
    auto& paths = pathsToExtend(c, true);
    paths.push_back(model::Path{false, {p}, {}});
    auto n = makeNode(c.node().core, Role::SubPath, c.node().doc, c.node().id, static_cast<LONG>(paths.size() - 1));
    // The new handle shares the free curve's storage, so later appends through it reach the same
    // curve.
    n->curve = c.node().curve;
    return SubPath(n);
  });
}

// Fails with E_POINTER on an empty source and E_FAIL on a dead one. The source's paths are taken
// in page mm; a target shape gets them with an identity matrix, so they keep the source's page
// position.
void Curve::CopyAssign(const Curve& source) const {
  invoke(node_, "Curve.CopyAssign", iid::Curve, effectOf(node_), L"", [&](Ctx& c) {
    if (!source) c.fail(E_POINTER);
    const RefNode& src = *source.node();
    if (!isAlive(src)) c.fail(E_FAIL);
    std::vector<model::Path> pagePaths;
    if (src.curve) {
      pagePaths = *src.curve;
    } else {
      pagePaths = model::pagePaths(*findShape(src.doc->content, src.id));
    }
    if (c.node().curve) {
      *c.node().curve = pagePaths;
    } else {
      ShapeData& s = c.editShape();
      s.paths = pagePaths;
      s.m = Matrix();
    }
  });
}

// Adds one point and one matching flag, keeping pts and flags in step for the undo pop recorded in
// pathsToExtend.
void SubPath::AppendLineSegment(double x, double y, LONG flag) const {
  invoke(node_, "SubPath.AppendLineSegment", iid::SubPath, effectOf(node_), joinArgs({num(x), num(y), num(flag)}),
         [&](Ctx& c) {
           model::Point p = c.node().curve ? model::Point{x * scaleOf(c), y * scaleOf(c)} : toLocal(c, x, y);
           auto& path = pathsToExtend(c, false)[static_cast<size_t>(c.node().sub)];
           path.pts.push_back(p);
           path.flags.push_back(flag);
         });
}

VARIANT_BOOL SubPath::Closed() const {
  return query(node_, "SubPath.Closed", iid::SubPath, L"",
               [&](Ctx& c) { return toVB(pathsOf(c)[static_cast<size_t>(c.node().sub)].closed); });
}

// Any nonzero VARIANT_BOOL counts as closed.
void SubPath::SetClosed(VARIANT_BOOL closed) const {
  invoke(node_, "SubPath.Closed=", iid::SubPath, effectOf(node_), vb(closed), [&](Ctx& c) {
    auto k = static_cast<size_t>(c.node().sub);
    if (c.node().curve) {
      (*c.node().curve)[k].closed = closed != 0;
    } else {
      c.editShape().paths.edit()[k].closed = closed != 0;
    }
  });
}

}  // namespace kxhost
