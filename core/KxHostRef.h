#pragma once
// How host objects cross the plug-in boundary: as the host's reference node
// carrying one reference of its own (what a COM gateway hands over). The node
// type is the host's own; these helpers move a reference between a handle and
// a raw node without needing the node's definition, through the handle's only
// member, its node pointer.
#include <kxhost/Object.h>

#include <cstring>
#include <new>
#include <type_traits>

typedef kxhost::detail::RefNode* KxHostRef;

namespace kxhostref {

template <class Handle>
union Slot {
  Slot() : raw{} {}
  ~Slot() {}
  Handle handle;
  unsigned char raw[sizeof(Handle)];
};

template <class Handle>
void CheckLayout() {
  static_assert(std::is_base_of_v<kxhost::Object, Handle>, "host handles only");
  static_assert(sizeof(Handle) == sizeof(KxHostRef), "a handle is its node pointer");
  static_assert(std::is_standard_layout_v<Handle>, "a handle is its node pointer");
}

}  // namespace kxhostref

// A reference of its own for an export (null for a null handle).
template <class Handle>
KxHostRef KxHandOver(const Handle& handle) {
  kxhostref::CheckLayout<Handle>();
  kxhostref::Slot<Handle> slot;
  new (&slot.handle) Handle(handle);  // adds the reference the export will release
  return slot.handle.node().get();    // the slot is never destroyed: the reference travels
}

// Takes over a reference handed to an export; it is released with the result.
template <class Handle>
Handle KxAdopt(KxHostRef node) {
  kxhostref::CheckLayout<Handle>();
  kxhostref::Slot<Handle> slot;
  std::memcpy(slot.raw, &node, sizeof node);
  Handle adopted = slot.handle;  // a reference of our own
  slot.handle.~Handle();         // gives back the one handed over
  return adopted;
}
