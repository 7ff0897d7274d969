#pragma once
// "统一标准框": the selected rectangle's size is the reference; every rectangle
// of that size gets the standard size.
#include "KxBaseAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxStandardBorderAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  // The base check, shapes on the page and a rectangle selected first; sets
  // the reference size in millimetres.
  bool Check(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;

  // How far a size may lie from the reference size and still match: the
  // reference passes through a unit conversion, the shapes do not.
  static constexpr double kSizeTolerance = 1e-6;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
