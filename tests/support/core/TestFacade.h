#pragma once
// The core's UI facade with the options and the user set by the test instead
// of loaded from files.
#include <KxCorelDRAWUI.h>

#include <utility>
#include <vector>

namespace kxtest {

class TestFacade : public ZaRovavoz::KxCorelDRAW::UI::KxCorelDRAWUI {
 public:
  explicit TestFacade(HWND host = nullptr) : KxCorelDRAWUI(host, nullptr) {}

  // A user "tester" is logged in; the facade owns it.
  void LogIn();
  void LogOut() { currentUser_ = nullptr; }

  void SetBleedOptions(double bleedWidth, double edgeFault, double finalWidth, double finalHeight);
  void SetStandardSize(double width, double height);
  void SetSizeOptions(double bleedWidth, double edgeFault, double finalWidth, double finalHeight, double standardWidth,
                      double standardHeight);
  void SetQuickSizes(const std::vector<std::pair<double, double>>& sizes);
  void FinalSize(double& width, double& height) const {
    width = FinalWidth;
    height = FinalHeight;
  }

  // The quick sizes the core ships with.
  static std::vector<std::pair<double, double>> Defaults() {
    return {{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}};
  }
};

}  // namespace kxtest
