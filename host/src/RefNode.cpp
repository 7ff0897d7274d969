/*
 * Each node with a core is inserted into that core's liveNodes set when built and erased when
 * destroyed, so the set holds exactly the nodes still alive; makeNode is the allocating entry
 * point.
 */
#include "RefNode.h"

#include "HostCore.h"

namespace kxhost::detail {

RefNode::RefNode(std::shared_ptr<standin::HostCore> c, Role r, std::shared_ptr<DocState> d, LONG i, LONG s)
    : core(std::move(c)), role(r), doc(std::move(d)), id(i), sub(s) {
  if (core) core->liveNodes.insert(this);
}

RefNode::~RefNode() {
  if (core) core->liveNodes.erase(this);
}

bool RefNode::sameIdentity(const RefNode& o) const {
  // The free-object members are shared_ptrs compared by pointer, so two nodes match only when they
  // share the same range, curve, colour, options and import storage, not merely equal contents.
  return role == o.role && doc == o.doc && id == o.id && sub == o.sub && key == o.key && range == o.range &&
         curve == o.curve && colour == o.colour && options == o.options && import == o.import;
}

NodePtr makeNode(const std::shared_ptr<standin::HostCore>& core, Role role, const std::shared_ptr<DocState>& doc,
                 LONG id, LONG sub) {
  return NodePtr(new RefNode(core, role, doc, id, sub));
}

}  // namespace kxhost::detail
