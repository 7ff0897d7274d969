#pragma once
// Containers entered to reach shapes placed inside others. Whatever is still
// entered when the guard ends (a walk or a repair that failed) is left,
// innermost first, so that no container stays entered after a run.
#include <kxhost/PowerClip.h>

#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxContainerEdits {
 public:
  KxContainerEdits() = default;
  ~KxContainerEdits();
  KxContainerEdits(const KxContainerEdits&) = delete;
  KxContainerEdits& operator=(const KxContainerEdits&) = delete;

  void Enter(const kxhost::PowerClip& container);
  // Leaves the innermost entered container; a host error propagates.
  void LeaveLast();
  // Leaves every entered container, innermost first.
  void LeaveAll();

  // The entered containers, outermost first.
  const std::vector<kxhost::PowerClip>& Entered() const { return entered_; }

 private:
  std::vector<kxhost::PowerClip> entered_;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
