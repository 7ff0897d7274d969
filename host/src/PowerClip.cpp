/*
 * Exposes a shape's container as a clip object: the contents collection, the container's lock
 * flag, and a stack of frame ids that records nested editing. Every call runs through query or
 * change with a name and an interface id, and the lambda works on the Ctx built for this node.
 */
#include "kxhost/PowerClip.h"

#include "Call.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

kxhost::Shapes PowerClip::Shapes() const {
  return query(node_, "PowerClip.Shapes", iid::PowerClip, L"", [&](Ctx& c) {
    return kxhost::Shapes(makeNode(c.node().core, Role::Shapes, c.docPtr(), c.node().id, OwnerContents));
  });
}

VARIANT_BOOL PowerClip::LockContents() const {
  return query(node_, "PowerClip.LockContents", iid::PowerClip, L"",
               [&](Ctx& c) { return toVB(c.shape().container->lock); });
}

void PowerClip::SetLockContents(VARIANT_BOOL lock) const {
  change(node_, "PowerClip.LockContents=", iid::PowerClip, vb(lock),
         [&](Ctx& c) { setContainerLock(c.content(), c.shape(), lock != 0); });
}

void PowerClip::EnterEditMode() const {
  change(node_, "PowerClip.EnterEditMode", iid::PowerClip, L"", [&](Ctx& c) {
    Content& content = c.content();
    Location loc = c.location();
    LONG id = c.node().id;
    if (content.editStack.empty()) {
      // A frame on the active page, not inside any contents.
      c.require(loc.page->id == activePage(content).id && loc.innerFrame == nullptr, E_FAIL);
    } else {
      // With frames already entered, this frame must lie directly inside the innermost one, which
      // is the id on top of the stack.
      c.require(loc.innerFrame != nullptr && loc.innerFrame->id == content.editStack.back(), E_FAIL);
    }
    editValue(content, content.editStack).push_back(id);
  });
}

void PowerClip::LeaveEditMode() const {
  change(node_, "PowerClip.LeaveEditMode", iid::PowerClip, L"", [&](Ctx& c) {
    // Leaving with nothing entered fails with E_FAIL; otherwise the innermost entry is popped,
    // whichever frame this handle refers to.
    c.require(!c.content().editStack.empty(), E_FAIL);
    editValue(c.content(), c.content().editStack).pop_back();
  });
}

}  // namespace kxhost
