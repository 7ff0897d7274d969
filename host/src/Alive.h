#pragma once
// Whether the object a node names still exists (a stale reference does not).
#include "RefNode.h"

namespace kxhost::detail {

bool isAlive(const RefNode& node);

// The colour a live colour node names, or nullptr.
const model::Colour* liveColour(const RefNode& node);

}  // namespace kxhost::detail
