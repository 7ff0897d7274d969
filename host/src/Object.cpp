/*
 * Object is the base handle that holds a NodePtr to a RefNode, with its special members defaulted
 * here. The AdoptRef constructor wraps a raw node through NodePtr::Adopt, and Detach hands the raw
 * pointer back out. sameObject compares node identity; two empty handles count as the same, while
 * an empty and a non-empty handle do not.
 */
#include "kxhost/Object.h"

#include "RefNode.h"

namespace kxhost {

Object::Object() = default;
Object::Object(detail::NodePtr node) : node_(std::move(node)) {}
Object::Object(detail::RefNode* raw, AdoptRef) : node_(detail::NodePtr::Adopt(raw)) {}
Object::Object(const Object&) = default;
Object::Object(Object&&) noexcept = default;
Object& Object::operator=(const Object&) = default;
Object& Object::operator=(Object&&) noexcept = default;
Object::~Object() = default;

detail::RefNode* Object::Detach() { return node_.Detach(); }

Object::operator bool() const { return static_cast<bool>(node_); }

bool Object::sameObject(const Object& other) const {
  if (!node_ || !other.node_) return !node_ && !other.node_;
  return node_->sameIdentity(*other.node_);
}

}  // namespace kxhost
