/*
 * Handles unit scaling, id handout and selection lookup for one document's state. isSelected
 * builds a lookup table from the selection list only when the table is stale. editSelection marks
 * it stale, while addToSelection updates the list and the table together, so the table stays
 * current.
 */
#include "DocState.h"

#include "DocumentFile.h"

namespace kxhost::detail {

// A return of 0 marks an unknown code, which callers test with > 0.
double mmPerUnitCode(LONG code) {
  switch (code) {
    case 1: return 25.4;
    case 3: return 1;
    case 4: return 10;
    case 14: return 25.4 / 72;
    default: return 0;
  }
}

double DocState::mmPerUnit() const { return mmPerUnitCode(unit); }

LONG DocState::takeId() {
  // kMaxObjectId is itself the last id handed out; the call after it throws.
  if (nextId > kMaxObjectId)
    throw kx::HostError(E_FAIL, GUID_NULL,
                        L"the document has used every object id (the last is " + std::to_wstring(kMaxObjectId) + L")");
  return nextId++;
}

bool DocState::isSelected(LONG id) const {
  if (!selectedKnown_) {
    selected_.clear();
    selected_.reserve(selection_.size());
    for (LONG s : selection_) selected_[s] = true;
    selectedKnown_ = true;
  }
  return selected_.count(id) != 0;
}

void DocState::addToSelection(LONG id) {
  if (isSelected(id)) return;
  // editSelection marks the table stale, but isSelected has just built it, so adding the id keeps
  // it current.
  editSelection().push_back(id);
  selected_[id] = true;
  selectedKnown_ = true;
}

}  // namespace kxhost::detail
