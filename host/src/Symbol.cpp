/*
 * Calls on a symbol instance. Name reads the symbol the instance uses. Revert replaces the
 * instance with copies of that symbol's definition shapes, each given fresh ids and the instance's
 * matrix, and returns the copies as a range.
 */
#include "kxhost/Symbol.h"

#include "Call.h"
#include "Nesting.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

std::wstring Symbol::Name() const {
  return query(node_, "Symbol.Name", iid::Symbol, L"", [&](Ctx& c) { return c.shape().extras->symbol; });
}

ShapeRange Symbol::Revert() const {
  return change(node_, "Symbol.Revert", iid::Symbol, L"", [&](Ctx& c) {
    const ShapeData& instance = c.shape();
    auto def = c.content().symbols.find(instance.extras->symbol);
    ShapeList copies;
    // An unknown symbol name leaves copies empty, so the range returned has no items.
    if (def != c.content().symbols.end()) copies = def->second;
    // The definition's shapes take the instance's level.
    for (const ShapeData& s : copies) requireNestingWithin(c, levelOf(instance), shapeHeight(c.content(), s));
    auto n = makeNode(c.node().core, Role::ShapeRange, c.docPtr());
    n->range = std::make_shared<std::vector<ShapeRef>>();
    for (auto& s : copies) {
      renumber(s, c.doc());
      transformShape(s, instance.m);
      n->range->push_back(ShapeRef{c.docPtr(), s.id});
    }
    replaceInPlace(c.content(), instance.id, copies);
    return ShapeRange(n);
  });
}

}  // namespace kxhost
