#pragma once
// Sorting and filtering host ranges, and the middle-line splits of a sorted
// page into a front and a back column.
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

using KxShapeCompare = bool (*)(const kxhost::Shape& a, const kxhost::Shape& b);

// True when a goes before b: left edge ascending, bottom edge ascending, bottom edge descending.
bool CompareShapeX(const kxhost::Shape& a, const kxhost::Shape& b);
bool CompareShapeY(const kxhost::Shape& a, const kxhost::Shape& b);
bool CompareShapeYDescending(const kxhost::Shape& a, const kxhost::Shape& b);

// Removes the guidelines from the range (the shapes stay in the document).
void RemoveGuidelines(const kxhost::ShapeRange& range);

// Sorts the range in place; the order of equal keys is not kept.
void SortShapeRange(const kxhost::ShapeRange& range, KxShapeCompare compare);

// Append each shape of the sorted source to front or back; the source is only read.
// Horizontal: the upper row is the front (source sorted by bottom edge ascending).
void SplitShapeRangeHorizontal(const kxhost::ShapeRange& source, const kxhost::ShapeRange& front,
                               const kxhost::ShapeRange& back);
// Vertical: the left column is the front (source sorted by left edge ascending).
void SplitShapeRangeVertical(const kxhost::ShapeRange& source, const kxhost::ShapeRange& front,
                             const kxhost::ShapeRange& back);

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
