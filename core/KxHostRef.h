#pragma once
// How host objects cross the plug-in boundary: as the host's raw reference
// node carrying one reference of its own (what a COM gateway hands over).
#include <kxhost/Object.h>

#include <type_traits>

typedef kxhost::detail::RefNode* KxHostRef;

// A reference of its own for an export (null for a null handle).
template <class Handle>
KxHostRef KxHandOver(const Handle& handle) {
  static_assert(std::is_base_of_v<kxhost::Object, Handle>, "host handles only");
  Handle copy(handle);   // adds the reference the export will release
  return copy.Detach();  // and hands it out
}

// Takes over a reference handed to an export; it is released with the result.
template <class Handle>
Handle KxAdopt(KxHostRef node) {
  static_assert(std::is_base_of_v<kxhost::Object, Handle>, "host handles only");
  return kxhost::Object::FromRaw<Handle>(node);
}
