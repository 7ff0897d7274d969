#pragma once
// The two-column front/back grid: row j pairs the j-th front shape with the
// j-th back shape, in cells of the largest shape plus a 2 mm gap.
#include "KxAlignmentActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

// Needs pPage and both ranges. nRows 0 means the longer column. The maxima,
// when given, start the search and receive the largest width and height.
// In whole-page mode the page is resized; in fill mode each column is filled
// up to the row count with duplicates of its first shape, which are added to
// its range.
void ArrangeFrontBackGrid(KxAlignmentActionParameter* parameter, int nRows, double* pMaxWidth, double* pMaxHeight,
                          bool isKeepTwoColumns);

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
