#pragma once
// What the settings dialog's product-model table lets a user give: whole
// model counts up to 100 and sizes in millimetres with two decimals. A cell
// left empty holds 0 (the docker then tells the model is incomplete). The
// store takes a model only within them, the table's editors allow them and
// the core's window takes no frame outside them.
#include "KxOptionRanges.h"

namespace KxProductModelRanges {

constexpr KxOptionRanges::Range kSize{0, 99999999.99};
constexpr KxOptionRanges::Range kCount{0, 100};

}  // namespace KxProductModelRanges
