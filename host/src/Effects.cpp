/*
 * Exposes a shape's effect list and transparency through query calls. Effects::Item hands out an
 * Effect node that holds the owning shape's id and a 1-based index in sub. Effect::Type rechecks
 * that index against the current list on every call, so a handle outliving a shrunk list fails
 * instead of reading past the end.
 */
#include "kxhost/Effects.h"

#include "Call.h"
#include "kxhost/Iids.h"

namespace kxhost {

using namespace detail;

LONG Effects::Count() const {
  return query(node_, "Effects.Count", iid::Effects, L"",
               [&](Ctx& c) { return static_cast<LONG>(c.shape().extras->effects.size()); });
}

Effect Effects::Item(LONG index) const {
  return query(node_, "Effects.Item", iid::Effects, num(index), [&](Ctx& c) {
    // An out-of-range index gives DISP_E_BADINDEX here, while a stale index later gives E_FAIL in
    // Effect::Type.
    c.require(index >= 1 && index <= static_cast<LONG>(c.shape().extras->effects.size()), DISP_E_BADINDEX);
    return Effect(makeNode(c.node().core, Role::Effect, c.docPtr(), c.node().id, index));
  });
}

LONG Effect::Type() const {
  return query(node_, "Effect.Type", iid::Effect, L"", [&](Ctx& c) {
    const auto& effects = c.shape().extras->effects;
    c.require(c.node().sub >= 1 && c.node().sub <= static_cast<LONG>(effects.size()), E_FAIL);
    return effects[static_cast<size_t>(c.node().sub - 1)];
  });
}

LONG Transparency::Type() const {
  return query(node_, "Transparency.Type", iid::Transparency, L"", [&](Ctx& c) { return c.shape().transparency; });
}

}  // namespace kxhost
