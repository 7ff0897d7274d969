#pragma once
// A grid over boxes, so that finding the boxes near one box does not look at
// every box of the page.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

struct KxBox {
  double left, bottom, right, top;
};

class KxBoxGrid {
 public:
  // `boxes` are indexed by position; `margin` widens every lookup.
  KxBoxGrid(const std::vector<KxBox>& boxes, double margin);

  // Calls fn once for each box whose widened cell range meets `area`
  // (a superset of the boxes within `margin` of it).
  void Near(const KxBox& area, const std::function<void(size_t)>& fn);

 private:
  struct Range {
    int64_t x0, y0, x1, y1;
    int64_t cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  };
  Range RangeOf(const KxBox& box) const;
  static uint64_t Key(int64_t x, int64_t y) { return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y); }

  double margin_;
  double cell_ = 1;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
  std::vector<size_t> large_;  // boxes spanning too many cells: always looked at
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
