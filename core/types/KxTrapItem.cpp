/*
 * Builds an item with its type's name and highlight, and keeps its object list and identifier set
 * in step.
 */
#include "KxTrapItem.h"

#include "KxTrapObject.h"

#include <algorithm>

KxTrapItem::KxTrapItem(int type) : type_(type), highlighted_(KxProblemTypeHighlighted(type)) {
  if (const wchar_t* name = KxProblemTypeName(type)) name_ = name;
}

void KxTrapItem::Link(KxTrapObject* object, int id) {
  // The set decides here: a repeated identifier returns before the list grows.
  if (!ids_.insert(id).second) return;
  objects_.push_back(object);
}

void KxTrapItem::Unlink(int id) {
  if (!ids_.erase(id)) return;
  auto it = std::find_if(objects_.begin(), objects_.end(), [id](const KxTrapObject* o) { return o->GetId() == id; });
  if (it != objects_.end()) objects_.erase(it);
}

bool LessProblemType(const KxTrapItem* a, const KxTrapItem* b) { return a->GetType() < b->GetType(); }
