/*
 * Orders and filters host shape ranges, and splits a sorted range into two by a middle line. The
 * comparators feed SortShapeRange, which rebuilds the range in the new order. The splits expect a
 * range already sorted along the split axis, because they take their reference edges from its
 * first and last items. Ranges are indexed from 1 throughout.
 */
#include "KxShapeRangeSort.h"

#include <algorithm>
#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

bool CompareShapeX(const kxhost::Shape& a, const kxhost::Shape& b) { return a.LeftX() < b.LeftX(); }
bool CompareShapeY(const kxhost::Shape& a, const kxhost::Shape& b) { return a.BottomY() < b.BottomY(); }
bool CompareShapeYDescending(const kxhost::Shape& a, const kxhost::Shape& b) { return a.BottomY() > b.BottomY(); }

void RemoveGuidelines(const kxhost::ShapeRange& range) {
  // Removing an item shifts the next one into index i, so i only advances past items that stay,
  // and Count() is read again on each pass.
  for (LONG i = 1; i <= range.Count();) {
    if (range.Item(i).Type() == kxhost::ShapeGuideline) {
      range.Remove(i);
    } else {
      ++i;
    }
  }
}

void SortShapeRange(const kxhost::ShapeRange& range, KxShapeCompare compare) {
  const LONG count = range.Count();
  // Empty and single-item ranges are already in order and are left untouched.
  if (count <= 1) return;
  std::vector<kxhost::Shape> shapes;
  shapes.reserve(static_cast<size_t>(count));
  for (LONG i = 1; i <= count; ++i) shapes.push_back(range.Item(i));
  // The vector holds the shapes while the range is emptied and then refilled in sorted order.
  range.RemoveAll();
  std::sort(shapes.begin(), shapes.end(), compare);
  for (const kxhost::Shape& shape : shapes) range.Add(shape);
}

void SplitShapeRangeHorizontal(const kxhost::ShapeRange& source, const kxhost::ShapeRange& front,
                               const kxhost::ShapeRange& back) {
  const LONG count = source.Count();
  if (count <= 0) return;
  const double a = source.Item(1).TopY();
  const double b = source.Item(count).BottomY();
  // Example with rows sorted by bottom ascending: a lower row with top 50 and an upper row with
  // bottom 60 give a=50, b=60 and middle=55. An upper shape (top 110) goes to front; a lower one
  // (top 50, bottom 0) goes to back.
  const double middle = a + (b - a) * 0.5;
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = source.Item(i);
    const bool isFront = shape.TopY() > b || shape.BottomY() >= middle;
    (isFront ? front : back).Add(shape);
  }
}

void SplitShapeRangeVertical(const kxhost::ShapeRange& source, const kxhost::ShapeRange& front,
                             const kxhost::ShapeRange& back) {
  const LONG count = source.Count();
  if (count <= 0) return;
  const double a = source.Item(1).RightX();
  const double b = source.Item(count).LeftX();
  // Across, a left column with right edge 50 and a right column with left edge 60 give middle 55.
  // A shape starting left of 50, or ending at or before 55, is front.
  const double middle = a + (b - a) * 0.5;
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = source.Item(i);
    const bool isFront = shape.LeftX() < a || shape.RightX() <= middle;
    (isFront ? front : back).Add(shape);
  }
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
