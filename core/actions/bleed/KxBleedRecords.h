#pragma once
// The two records that pass from the per-shape bleed to the bleed modes.

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

// The edges of the copy being bled, each rounded to 3 decimals.
struct KxBleedBounds {
  double left;
  double right;
  double bottom;
  double top;
};

// The bleed to add on each side; left equals right and top equals bottom.
struct KxBleedMargins {
  double left;
  double right;
  double top;
  double bottom;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
