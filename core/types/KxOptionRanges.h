#pragma once
// The ranges the dialogs let a user give each stored option; a stored value
// outside its range (or not finite) is not taken.
#include <KxPanelLimits.h>

#include <cmath>

namespace KxOptionRanges {

struct Range {
  double minimum;
  double maximum;
  bool Holds(double value) const { return std::isfinite(value) && value >= minimum && value <= maximum; }
};

// Lengths in millimetres, as the length spin boxes allow them.
constexpr double kLengthMaximum = KxPanelLimits::kLengthMaximum;
constexpr Range kBleedWidth{KxPanelLimits::kBleedWidthMinimum, kLengthMaximum};
constexpr Range kEdgeFault{KxPanelLimits::kEdgeFaultMinimum, 1};
constexpr Range kLength{0, kLengthMaximum};  // standard and quick sizes
constexpr Range kJpegQuality{1, 100};
constexpr Range kColorResolution{300, 1600};
constexpr Range kGrayResolution{600, 1600};
constexpr Range kMonoResolution{1200, 1600};

// The settings dialog's choices (its combo boxes' item data); the other
// values of these enumerations have no entry there.
constexpr int kPdfVersions[] = {7, 5, 4, 3, -3, -4, -1};
constexpr int kColorModes[] = {0, 1};

template <typename Choices>
constexpr bool OneOf(int value, const Choices& choices) {
  for (int choice : choices)
    if (choice == value) return true;
  return false;
}

// Quick sizes read from the options file: the settings dialog writes six;
// far more would only stall start-up (one host button each).
constexpr int kMaxQuickSizes = 100;

}  // namespace KxOptionRanges
