#pragma once
// Base of every handle of the stand-in host's object model.
//
// A handle is a counted reference to a small node naming one object
// {document, object id}; the object's data lives in the document. Copying a
// handle adds a reference, destroying it releases one. A default-constructed
// handle is null: the first call on it raises HostError(E_POINTER).
#include "kxplatform/ComBase.h"
#include "kxplatform/WinTypes.h"

#include <string>

namespace kxhost {

namespace detail {
struct RefNode;
using NodePtr = kx::CountedPtr<RefNode>;
}  // namespace detail

// Tag of the constructor that takes over a raw reference.
struct AdoptRef {};
inline constexpr AdoptRef adoptRef{};

class Object {
 public:
  Object();
  explicit Object(detail::NodePtr node);
  // Takes over one reference the caller holds on a raw node (as handed across a
  // module boundary by Detach()); no reference is added. Null gives a null handle.
  // Adopt a node only into the handle class it was detached from.
  Object(detail::RefNode* raw, AdoptRef);
  Object(const Object&);
  Object(Object&&) noexcept;
  Object& operator=(const Object&);
  Object& operator=(Object&&) noexcept;
  ~Object();

  explicit operator bool() const;
  bool IsNull() const { return !static_cast<bool>(*this); }
  // Same object: the same id of the same document (range items compare alike).
  bool sameObject(const Object& other) const;

  // Hands this handle's reference out as a raw node (no release); the handle
  // becomes null. The receiver adopts it with Handle(raw, kxhost::adoptRef).
  detail::RefNode* Detach();
  // Adopts a raw reference into a handle of class Handle.
  template <class Handle>
  static Handle FromRaw(detail::RefNode* raw) {
    return Handle(raw, adoptRef);
  }

  // The node behind the handle; for the stand-in's own code and test support.
  const detail::NodePtr& node() const { return node_; }

 protected:
  detail::NodePtr node_;
};

}  // namespace kxhost
