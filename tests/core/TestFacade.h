/*
 * Gives tests the core's UI facade, built with two null arguments, with its quick sizes and six
 * size options set directly by the test. SetQuickSizes clears the list before adding, so each call
 * replaces the sizes rather than appending to them.
 */
#pragma once
// The core's UI facade with options set by the test instead of loaded files.
#include <KxCorelDRAWUI.h>

#include <utility>
#include <vector>

class TestFacade : public ZaRovavoz::KxCorelDRAW::UI::KxCorelDRAWUI {
 public:
  TestFacade() : KxCorelDRAWUI(nullptr, nullptr) {}
  void SetQuickSizes(const std::vector<std::pair<double, double>>& sizes) {
    ClearQuickSizes();
    for (const auto& size : sizes) SizeList.push_back(new KxQuickSize{size.first, size.second});
  }
  // The arguments map in order to bleed width, edge fault, final width and height, then standard
  // width and height.
  void SetSizeOptions(double b, double e, double fw, double fh, double sw, double sh) {
    BleedWidth = b;
    EdgeFault = e;
    FinalWidth = fw;
    FinalHeight = fh;
    StandardWidth = sw;
    StandardHeight = sh;
  }
  static std::vector<std::pair<double, double>> Defaults() {
    return {{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}};
  }
};
