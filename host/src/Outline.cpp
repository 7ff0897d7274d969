/*
 * Implements Outline and its LineStyle and Arrowhead handles for one shape's outline. Each handle
 * node carries the shape's id. Reads go through c.shape().outline and writes through the edited
 * shape's outline.edit(). Type 0 means no outline with width 0, and setting a positive width makes
 * the type 1. Color, Style and the arrow methods return handles that name the shape, with sub 0 or
 * 1 choosing the start or end arrow. SetProperties reads values back from such handles, which may
 * belong to other shapes.
 */
#include "kxhost/Outline.h"

#include "Alive.h"
#include "Call.h"
#include "Factory.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

namespace {
const model::OutlineData& outlineOf(Ctx& c) { return *c.shape().outline; }
model::OutlineData& outlineToChange(Ctx& c) { return c.editShape().outline.edit(); }

// The values a caller passes to leave a setting as it is.
bool keeps(double v) { return v == -2 || v == -1 || v == -9999; }
}  // namespace

LONG Outline::Type() const {
  return query(node_, "Outline.Type", iid::Outline, L"", [&](Ctx& c) { return outlineOf(c).type; });
}

double Outline::Width() const {
  return query(node_, "Outline.Width", iid::Outline, L"", [&](Ctx& c) {
    const auto& o = outlineOf(c);
    // A type 0 outline reports width 0 whatever width is stored; otherwise the width is converted
    // from mm to the caller's unit.
    return o.type == 0 ? 0.0 : c.fromMm(o.width);
  });
}

void Outline::SetWidth(double width) const {
  change(node_, "Outline.Width=", iid::Outline, num(width), [&](Ctx& c) {
    auto& o = outlineToChange(c);
    // Any positive width turns the outline on (type 1). Zero or a negative width turns it off and
    // zeroes the width; for example, -3 gives type 0 and width 0.
    if (width > 0) {
      o.type = 1;
      o.width = c.toMm(width);
    } else {
      o.type = 0;
      o.width = 0;
    }
  });
}

Color Outline::Color() const {
  return query(node_, "Outline.Color", iid::Outline, L"", [&](Ctx& c) {
    // SlotOutline makes the Color handle address this shape's outline colour.
    return kxhost::Color(makeNode(c.node().core, Role::Color, c.docPtr(), c.node().id, SlotOutline));
  });
}

LineStyle Outline::Style() const {
  return query(node_, "Outline.Style", iid::Outline, L"",
               [&](Ctx& c) { return LineStyle(makeNode(c.node().core, Role::LineStyle, c.docPtr(), c.node().id)); });
}

Arrowhead Outline::StartArrow() const {
  return query(node_, "Outline.StartArrow", iid::Outline, L"",
               [&](Ctx& c) { return Arrowhead(makeNode(c.node().core, Role::Arrowhead, c.docPtr(), c.node().id, 0)); });
}

Arrowhead Outline::EndArrow() const {
  return query(node_, "Outline.EndArrow", iid::Outline, L"",
               [&](Ctx& c) { return Arrowhead(makeNode(c.node().core, Role::Arrowhead, c.docPtr(), c.node().id, 1)); });
}

void Outline::SetNoOutline() const {
  change(node_, "Outline.SetNoOutline", iid::Outline, L"", [&](Ctx& c) {
    auto& o = outlineToChange(c);
    o.type = 0;
    o.width = 0;
  });
}

void Outline::SetProperties(double width, const kxhost::Color& color, const LineStyle& style,
                            const Arrowhead& startArrow, const Arrowhead& endArrow, double v1, double v2, double v3,
                            double v4, double v5, double v6, double v7, double v8, double v9) const {
  change(node_, "Outline.SetProperties", iid::Outline,
         joinArgs({num(width), num(v1), num(v2), num(v3), num(v4), num(v5), num(v6), num(v7), num(v8), num(v9)}),
         [&](Ctx& c) {
           // The outline a style or arrow argument belongs to; a stale one raises E_FAIL.
           auto ownerOutline = [&](const Object& o) -> const model::OutlineData& {
             if (!isAlive(*o.node())) c.fail(E_FAIL);
             return *findShape(o.node()->doc->content, o.node()->id)->outline;
           };
           auto readArrow = [&](const Arrowhead& a) -> std::optional<LONG> {
             if (!a) return std::nullopt;
             const auto& owner = ownerOutline(a);
             // Sub 0 reads the owner's start arrow and any other value reads its end arrow, so
             // another shape's end arrow can become this outline's start arrow.
             return a.node()->sub == 0 ? owner.startArrow : owner.endArrow;
           };
           // Every handle argument is resolved before outlineToChange, so a stale colour, style or
           // arrow raises E_FAIL before this shape is edited.
           std::optional<model::Colour> newColour;
           if (color) {
             const model::Colour* from = liveColour(*color.node());
             if (!from) c.fail(E_FAIL);
             newColour = *from;
           }
           std::optional<LONG> dash;
           if (style) dash = ownerOutline(style).dashCount;
           auto start = readArrow(startArrow), end = readArrow(endArrow);
           auto& o = outlineToChange(c);
           // A positive width turns a type 0 outline on, but width 0 does not turn an outline off
           // as SetWidth does: type 1 stays type 1 with width 0.
           if (!keeps(width)) {
             o.width = c.toMm(width);
             if (o.type == 0 && o.width > 0) o.type = 1;
           }
           if (newColour) o.color = *newColour;
           if (dash) o.dashCount = *dash;
           if (start) o.startArrow = *start;
           if (end) o.endArrow = *end;
           double values[9] = {v1, v2, v3, v4, v5, v6, v7, v8, v9};
           // Each of the nine numbers goes into properties[0..8] on its own, and any keep value
           // leaves its slot as it was.
           for (size_t i = 0; i < 9; ++i)
             if (!keeps(values[i])) o.properties[i] = values[i];
         });
}

Shape Outline::ConvertToObject() const {
  return change(node_, "Outline.ConvertToObject", iid::Outline, L"", [&](Ctx& c) {
    Location loc = c.location();
    // Only shape types 1 to 4 can be converted; others raise E_FAIL.
    c.require(loc.shape().type >= 1 && loc.shape().type <= 4, E_FAIL);
    ShapeData& s = editShape(c.content(), loc.shape());
    // The new type 3 curve copies the shape's page paths and gets a uniform fill in the outline
    // colour with no outline. The original's outline is then switched off.
    ShapeData curve = newPlainShape(c.doc(), 3);
    curve.paths = model::pagePaths(s);
    curve.fill.edit().type = 1;
    curve.fill.edit().uniform = s.outline->color;
    curve.outline.edit().type = 0;
    curve.outline.edit().width = 0;
    s.outline.edit().type = 0;
    s.outline.edit().width = 0;
    LONG id = curve.id;
    // The curve goes into the original's own list at the original's index, so the original moves
    // one place further along.
    insertShape(c.content(), ownerOf(loc), loc.position(), std::move(curve));
    return Shape(makeNode(c.node().core, Role::Shape, c.docPtr(), id));
  });
}

LONG LineStyle::DashCount() const {
  return query(node_, "LineStyle.DashCount", iid::LineStyle, L"", [&](Ctx& c) { return c.shape().outline->dashCount; });
}

LONG Arrowhead::Index() const {
  return query(node_, "Arrowhead.Index", iid::Arrowhead, L"", [&](Ctx& c) {
    const auto& o = *c.shape().outline;
    // Sub 0 is the start arrow and any other value is the end arrow, matching StartArrow and
    // EndArrow.
    return c.node().sub == 0 ? o.startArrow : o.endArrow;
  });
}

}  // namespace kxhost
