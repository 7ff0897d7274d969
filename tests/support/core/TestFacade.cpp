/*
 * Sets the facade's size options, quick sizes and logged-in user directly on the base class's
 * fields, so tests need no option files.
 */
#include "TestFacade.h"

#include <KxUser.h>

namespace kxtest {

void TestFacade::LogIn() {
  // Parented to the facade, which deletes it as a Qt child. LogOut only drops the pointer, so the
  // user object stays alive until the facade goes.
  auto* user = new KxUI::Models::KxUser(this);
  user->SetUserName("tester");
  currentUser_ = user;
}

void TestFacade::SetBleedOptions(double bleedWidth, double edgeFault, double finalWidth, double finalHeight) {
  BleedWidth = bleedWidth;
  EdgeFault = edgeFault;
  FinalWidth = finalWidth;
  FinalHeight = finalHeight;
}

void TestFacade::SetStandardSize(double width, double height) {
  StandardWidth = width;
  StandardHeight = height;
}

void TestFacade::SetSizeOptions(double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                                double standardWidth, double standardHeight) {
  // Same as calling SetBleedOptions and then SetStandardSize.
  SetBleedOptions(bleedWidth, edgeFault, finalWidth, finalHeight);
  SetStandardSize(standardWidth, standardHeight);
}

void TestFacade::SetQuickSizes(const std::vector<std::pair<double, double>>& sizes) {
  // Cleared first, so a second call replaces the list instead of adding to it.
  ClearQuickSizes();
  for (const auto& size : sizes) SizeList.push_back(new KxQuickSize{size.first, size.second});
}

}  // namespace kxtest
