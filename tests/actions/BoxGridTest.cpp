// The grid that finds the boxes near a box: whatever the coordinates, every
// box within the margin is found, and the grid stays small.
#include <KxBoxGrid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using ZaRovavoz::KxCorelDRAW::Actions::KxBox;
using ZaRovavoz::KxCorelDRAW::Actions::KxBoxGrid;

constexpr double kMargin = 0.002;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// What Near must at least report: the boxes within the margin (a box with
// an edge that is no number is near everything).
bool WithinMargin(const KxBox& a, const KxBox& b) {
  return !(a.left - b.right > kMargin || b.left - a.right > kMargin || a.bottom - b.top > kMargin ||
           b.bottom - a.top > kMargin);
}

TEST(BoxGrid, HostileCoordinatesFindEveryNearBoxInBoundedMemory) {
  const KxBox card{0, 0, 90, 54};
  const KxBox neighbour{90, 0, 180, 54};
  struct Case {
    const char* what;
    std::vector<KxBox> boxes;
  };
  const Case cases[] = {
      {"reaching 1e300 to the right", {card, {1, 1, 1e300, 10}, neighbour}},
      {"reaching -1e300 to the left", {card, {-1e300, 1, 1, 10}, neighbour}},
      {"spanning all finite space", {card, {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX}}},
      {"far apart: 1e15 and 0", {card, {1e15, 1e15, 1e15 + 90, 1e15 + 54}, {-1e15, 0, -1e15 + 90, 54}}},
      {"small and far at 1e300", {card, {1e300, 1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300, -1e300}}},
      {"a width of 1e15 next to cards", {card, {0, 100, 1e15, 110}, neighbour}},
      {"tiny boxes", {{0, 0, 1e-300, 1e-300}, {1e-300, 0, 2e-300, 1e-300}, {5e-324, 5e-324, 5e-324, 5e-324}}},
      {"mostly huge boxes", {{0, 0, 1e300, 1e300}, {1, 1, 1e300, 1e300}, {2, 2, 1e299, 1e299}, card}},
      {"infinite edges", {card, {0, 0, kInf, 10}, {-kInf, -kInf, kInf, kInf}, neighbour}},
      {"edges that are no number", {card, {kNaN, 0, 10, 10}, {0, 0, 10, kNaN}, neighbour}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KxBoxGrid grid(c.boxes, kMargin);
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      std::multiset<size_t> found;
      grid.Near(c.boxes[i], [&](size_t j) { found.insert(j); });
      for (size_t j = 0; j < c.boxes.size(); ++j) {
        if (WithinMargin(c.boxes[i], c.boxes[j])) {
          EXPECT_EQ(found.count(j), 1u) << i << " near " << j;
        }
        EXPECT_LE(found.count(j), 1u) << "reported twice: " << j;
      }
    }
  }
}

TEST(BoxGrid, AHostileBoxLeavesTheCardsOfASheetFindingOnlyTheirNeighbours) {
  // A sheet of 40 x 40 cards and one box reaching to 1e300: each card still
  // finds its neighbours in the grid (and the huge box) rather than the sheet.
  std::vector<KxBox> boxes;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) boxes.push_back({x * 100.0, y * 60.0, x * 100.0 + 90, y * 60.0 + 54});
  boxes.push_back({1, 1, 1e300, 10});
  KxBoxGrid grid(boxes, kMargin);
  size_t most = 0;
  for (size_t i = 0; i + 1 < boxes.size(); ++i) {
    size_t found = 0;
    grid.Near(boxes[i], [&](size_t) { ++found; });
    most = std::max(most, found);
  }
  EXPECT_LT(most, 30u) << "of " << boxes.size();
}

}  // namespace
