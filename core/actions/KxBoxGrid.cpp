#include "KxBoxGrid.h"

#include <algorithm>
#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {
constexpr int64_t kMaxCellsPerBox = 64;
}  // namespace

KxBoxGrid::KxBoxGrid(const std::vector<KxBox>& boxes, double margin)
    : boxes_(boxes), margin_(margin), seen_(boxes.size(), 0) {
  // Cells about the size of a typical box.
  std::vector<double> sizes;
  for (const KxBox& b : boxes) sizes.push_back(std::max(b.right - b.left, b.top - b.bottom));
  if (!sizes.empty()) {
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<long>(sizes.size() / 2), sizes.end());
    cell_ = std::max(1.0, sizes[sizes.size() / 2]);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    Range r = RangeOf(boxes[i]);
    if (r.cells() > kMaxCellsPerBox) {
      large_.push_back(i);
      continue;
    }
    for (int64_t x = r.x0; x <= r.x1; ++x)
      for (int64_t y = r.y0; y <= r.y1; ++y) cells_[Key(x, y)].push_back(i);
  }
}

KxBoxGrid::Range KxBoxGrid::RangeOf(const KxBox& b) const {
  auto at = [&](double v) { return static_cast<int64_t>(std::floor(v / cell_)); };
  return {at(b.left - margin_), at(b.bottom - margin_), at(b.right + margin_), at(b.top + margin_)};
}

void KxBoxGrid::Near(const KxBox& area, const std::function<void(size_t)>& fn) {
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  auto visit = [&](size_t i) {
    if (seen_[i] == stamp_) return;
    seen_[i] = stamp_;
    fn(i);
  };
  Range r = RangeOf(area);
  if (r.cells() > static_cast<int64_t>(cells_.size())) {
    // A wide area: walking the filled cells is cheaper than its empty ones.
    for (const auto& [key, list] : cells_)
      for (size_t i : list) visit(i);
  } else {
    for (int64_t x = r.x0; x <= r.x1; ++x)
      for (int64_t y = r.y0; y <= r.y1; ++y) {
        auto it = cells_.find(Key(x, y));
        if (it != cells_.end())
          for (size_t i : it->second) visit(i);
      }
  }
  for (size_t i : large_) visit(i);
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
