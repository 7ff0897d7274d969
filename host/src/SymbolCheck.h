#pragma once
// What a content's symbols hold: which symbols each uses, the shapes each
// stands for and the levels each takes up. All of it is worked out symbol by
// symbol, each after the symbols it uses, so no walk follows a chain of
// symbols into itself: a file may hold a chain far longer than the stack is
// deep, and is then refused by its limits rather than overflowing it.
#include "kxhost/Model.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kxhost::detail {

class SymbolUses {
 public:
  explicit SymbolUses(const model::Content& content);
  // A symbol using itself, as "S1 -> S2 -> S1" (a long cycle is shortened
  // in the middle), or "".
  const std::wstring& cycle() const { return cycle_; }
  // Without a cycle, the defined symbols, each after the symbols it uses.
  const std::vector<std::wstring>& order() const { return order_; }

 private:
  void sort();
  std::map<std::wstring, std::set<std::wstring>> uses_;
  std::vector<std::wstring> order_;
  std::wstring cycle_;
};

// Why the symbols of a content cannot be used (a symbol using itself, or
// standing for too many shapes), naming the symbol; "" when they can.
std::wstring symbolProblem(const model::Content& content, const SymbolUses& uses);

// The levels each symbol's definition takes up, its instances' definitions
// counted (`ShapeHeights`); for symbols without a cycle.
std::map<std::wstring, int> symbolHeights(const model::Content& content, const SymbolUses& uses);

}  // namespace kxhost::detail
