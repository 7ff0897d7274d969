#include "KxBoxGrid.h"

#include <algorithm>
#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {
constexpr int64_t kMaxCellsPerBox = 64;

// Cell numbers are kept within this many cells of the origin, so a range's
// width and its cell count stay far inside 64 bits whatever the coordinates
// (a count is at most (2 * kCellLimit + 1)^2 < 2^63). Boxes beyond it share
// the edge cells: still a superset, and no real page reaches that far.
constexpr double kCellLimit = 1 << 30;

// The cell holding v; past the limit (or NaN) the edge on the given side.
int64_t CellOf(double v, double cell, double nanSide) {
  double at = std::floor(v / cell);
  if (std::isnan(at)) at = nanSide;
  return static_cast<int64_t>(std::clamp(at, -kCellLimit, kCellLimit));
}
}  // namespace

KxBoxGrid::KxBoxGrid(const std::vector<KxBox>& boxes, double margin) : margin_(margin), seen_(boxes.size(), 0) {
  // Cells about the size of a typical box; sizes that are no number do not vote.
  std::vector<double> sizes;
  for (const KxBox& b : boxes) {
    const double size = std::max(b.right - b.left, b.top - b.bottom);
    if (std::isfinite(size)) sizes.push_back(size);
  }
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
  // An edge that is no number makes the range reach the limit on its side.
  return {CellOf(b.left - margin_, cell_, -kCellLimit), CellOf(b.bottom - margin_, cell_, -kCellLimit),
          CellOf(b.right + margin_, cell_, kCellLimit), CellOf(b.top + margin_, cell_, kCellLimit)};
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
