#pragma once
// A shape's container (the frame's contents) and the container's flag.
#include "Fwd.h"

namespace kxhost {

class PowerClip : public Object {
 public:
  using Object::Object;
  kxhost::Shapes Shapes() const;  // the contents, live, front first
  // The container's flag: -1 transforms the contents with the frame, 0 the frame alone.
  VARIANT_BOOL LockContents() const;
  void SetLockContents(VARIANT_BOOL lock) const;
  void EnterEditMode() const;
  void LeaveEditMode() const;
};

}  // namespace kxhost
