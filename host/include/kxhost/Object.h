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

class Object {
 public:
  Object();
  explicit Object(detail::NodePtr node);
  Object(const Object&);
  Object(Object&&) noexcept;
  Object& operator=(const Object&);
  Object& operator=(Object&&) noexcept;
  ~Object();

  explicit operator bool() const;
  bool IsNull() const { return !static_cast<bool>(*this); }
  // Same object: the same id of the same document (range items compare alike).
  bool sameObject(const Object& other) const;

  // The node behind the handle; for the stand-in's own code and test support.
  const detail::NodePtr& node() const { return node_; }

 protected:
  detail::NodePtr node_;
};

}  // namespace kxhost
