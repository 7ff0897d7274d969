/*
 * Reads and edits a shape's fill and hands out handles to its colours. Each method passes its
 * name, the fill interface id and its argument text to query or change, together with a lambda.
 * The lambda reads c.shape() or writes through c.editShape(). Colour, fountain and stop handles
 * are new nodes from makeNode that carry the document, the current node's id and, for colours, a
 * slot number. Fill type 0 is set by ApplyNoFill and 1 by ApplyUniformFill, and Fountain gives a
 * non-empty handle only for type 2.
 */
#include "kxhost/Fill.h"

#include "Alive.h"
#include "Call.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

namespace {
Color liveColourHandle(Ctx& c, LONG slot) {
  return Color(makeNode(c.node().core, Role::Color, c.docPtr(), c.node().id, slot));
}
}  // namespace

LONG Fill::Type() const {
  return query(node_, "Fill.Type", iid::Fill, L"", [&](Ctx& c) { return c.shape().fill->type; });
}

Color Fill::UniformColor() const {
  return query(node_, "Fill.UniformColor", iid::Fill, L"", [&](Ctx& c) { return liveColourHandle(c, SlotFill); });
}

void Fill::ApplyNoFill() const {
  change(node_, "Fill.ApplyNoFill", iid::Fill, L"", [&](Ctx& c) { c.editShape().fill.edit().type = 0; });
}

void Fill::ApplyUniformFill(const Color& color) const {
  change(node_, "Fill.ApplyUniformFill", iid::Fill, L"", [&](Ctx& c) {
    if (!color) c.fail(E_POINTER);
    // The source colour is resolved from its own node; if that yields null the call fails with
    // E_FAIL. Its value is copied out before editShape is called.
    const model::Colour* from = liveColour(*color.node());
    if (!from) c.fail(E_FAIL);
    model::Colour copy = *from;
    ShapeData& s = c.editShape();
    s.fill.edit().type = 1;
    s.fill.edit().uniform = copy;
    // Switching to uniform drops any fountain stops, so the fill holds only the new colour.
    s.fill.edit().fountain.clear();
  });
}

FountainFill Fill::Fountain() const {
  return query(node_, "Fill.Fountain", iid::Fill, L"", [&](Ctx& c) {
    return c.shape().fill->type == 2
               ? FountainFill(makeNode(c.node().core, Role::FountainFill, c.docPtr(), c.node().id))
               : FountainFill();
  });
}

FountainColors FountainFill::Colors() const {
  return query(node_, "FountainFill.Colors", iid::FountainFill, L"", [&](Ctx& c) {
    return FountainColors(makeNode(c.node().core, Role::FountainColors, c.docPtr(), c.node().id));
  });
}

LONG FountainColors::Count() const {
  return query(node_, "FountainColors.Count", iid::FountainColors, L"", [&](Ctx& c) {
    auto n = static_cast<LONG>(c.shape().fill->fountain.size());
    // Reports two fewer than the stored stops, never below zero: 5 stops give 3, 1 stop gives 0.
    return n >= 2 ? n - 2 : 0;
  });
}

FountainColor FountainColors::Item(LONG index) const {
  return query(node_, "FountainColors.Item", iid::FountainColors, num(index), [&](Ctx& c) {
    auto n = static_cast<LONG>(c.shape().fill->fountain.size());
    // Index is zero-based over all stored stops and becomes an offset from SlotFountainBase, so
    // index 2 yields slot SlotFountainBase + 2.
    c.require(index >= 0 && index < n, DISP_E_BADINDEX);
    return FountainColor(
        makeNode(c.node().core, Role::FountainColor, c.docPtr(), c.node().id, SlotFountainBase + index));
  });
}

Color FountainColor::Color() const {
  return query(node_, "FountainColor.Color", iid::FountainColor, L"", [&](Ctx& c) {
    // The stop's slot, kept in sub, is passed on so the colour handle names that same stop.
    // kxhost:: is needed because the method name Color hides the type inside this scope.
    return kxhost::Color(makeNode(c.node().core, Role::Color, c.docPtr(), c.node().id, c.node().sub));
  });
}

}  // namespace kxhost
