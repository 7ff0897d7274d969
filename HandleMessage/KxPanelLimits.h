#pragma once
// The docker panel's limits in millimetres. Its spin boxes allow them and it
// sends a bleed only within them; the core checks them again on every frame,
// and its bleed dialog, stored options, bleed commands and bleed lines take
// the same minima.
// The forms keep the values as literals (Designer needs them); a test checks
// them against these.

namespace KxPanelLimits {

inline constexpr double kLengthMaximum = 16777200;  // every length spin box
inline constexpr double kBleedWidthMinimum = 1;
inline constexpr double kEdgeFaultMinimum = 0.2;

}  // namespace KxPanelLimits
