/*
 * Keeps items and objects in two owning vectors, each with a map to find them, and links them both
 * ways. AddTraps finds or makes the object and each item, then links them. RemoveTraps unlinks
 * them and drops an object left empty. Merge, and so the copy constructor, replays another
 * report's objects through AddTraps. Each vector and its map change together.
 */
#include "KxPreflightReport.h"

#include <algorithm>

KxPreflightReport::KxPreflightReport(const wchar_t* name) {
  if (name) name_ = name;
}

// Only the name is copied directly. Merge rebuilds the objects and items, so the copy owns its own
// linked pairs and shares no pointer with the source.
KxPreflightReport::KxPreflightReport(const KxPreflightReport& other) : name_(other.name_) { Merge(other); }

KxPreflightReport::~KxPreflightReport() = default;

std::vector<KxTrapItem*> KxPreflightReport::GetTrapItems() const {
  std::vector<KxTrapItem*> items;
  items.reserve(items_.size());
  for (const auto& item : items_) items.push_back(item.get());
  return items;
}

std::vector<KxTrapObject*> KxPreflightReport::GetTrapObjects() const {
  std::vector<KxTrapObject*> objects;
  objects.reserve(objects_.size());
  for (const auto& object : objects_) objects.push_back(object.get());
  return objects;
}

KxTrapItem* KxPreflightReport::ItemOf(int type) const {
  auto it = itemByType_.find(type);
  return it == itemByType_.end() ? nullptr : it->second;
}

KxTrapObject* KxPreflightReport::ObjectOf(int id) const {
  auto it = objectById_.find(id);
  return it == objectById_.end() ? nullptr : it->second;
}

void KxPreflightReport::AddTraps(const kxhost::Page& page, const kxhost::Shape& shape,
                                 const KxContainerStack& containers, std::vector<int> types) {
  const int id = shape.StaticID();
  KxTrapObject* object = ObjectOf(id);
  if (!object) {
    // Appended only once fully built: a host error leaves the report as it was.
    auto made = std::make_unique<KxTrapObject>(page, shape);
    object = made.get();
    objects_.push_back(std::move(made));
    // If the map insertion throws, the object just pushed is popped again, so no owned object is
    // left without its map entry.
    try {
      objectById_.emplace(id, object);
    } catch (...) {
      objects_.pop_back();
      throw;
    }
  }
  object->containers_ = containers;

  for (int type : types) {
    KxTrapItem* item = ItemOf(type);
    if (!item) {
      items_.push_back(std::make_unique<KxTrapItem>(type));
      item = items_.back().get();
      itemByType_.emplace(type, item);
    }
    // Both sides ignore a repeat. Link returns for an identifier it already holds, and the
    // object's list is checked by type, so a type given twice is stored once on each side.
    item->Link(object, id);
    auto& links = object->items_;
    if (std::none_of(links.begin(), links.end(), [type](const KxTrapItem* i) { return i->GetType() == type; })) {
      links.push_back(item);
    }
  }
}

void KxPreflightReport::AddTrap(const kxhost::Page& page, const kxhost::Shape& shape,
                                const KxContainerStack& containers, int type) {
  AddTraps(page, shape, containers, {type});
}

void KxPreflightReport::RemoveTraps(int id, const std::vector<int>& types) {
  KxTrapObject* object = ObjectOf(id);
  for (int type : types) {
    // Items are unlinked before the object is tested, so an identifier with no object still leaves
    // no item holding it.
    if (KxTrapItem* item = ItemOf(type)) item->Unlink(id);
  }
  if (!object) return;
  auto& links = object->items_;
  for (int type : types) {
    auto it = std::find_if(links.begin(), links.end(), [type](const KxTrapItem* i) { return i->GetType() == type; });
    if (it != links.end()) links.erase(it);
  }
  // Only an object with no items left is erased: first from the map, then from the owning vector,
  // which destroys it.
  if (!links.empty()) return;
  objectById_.erase(id);
  objects_.erase(std::find_if(objects_.begin(), objects_.end(),
                              [object](const std::unique_ptr<KxTrapObject>& o) { return o.get() == object; }));
}

void KxPreflightReport::RemoveTrap(int id, int type) {
  // For an object holding types 3 and 20, RemoveTrap(id, 0) removes both and so destroys the
  // object.
  RemoveTraps(id, type == 0 ? FillAllProblemTypes() : std::vector<int>{type});
}

void KxPreflightReport::Merge(const KxPreflightReport& other) {
  for (const auto& object : other.objects_) {
    std::vector<KxTrapItem*> items = object->items_;
    // Sorting a copy leaves the source's order alone. Links held as 20 then 3 are added as 3 then
    // 20.
    std::stable_sort(items.begin(), items.end(), LessProblemType);
    std::vector<int> types;
    types.reserve(items.size());
    for (const KxTrapItem* item : items) types.push_back(item->GetType());
    AddTraps(object->page_, object->shape_, object->containers_, std::move(types));
  }
}
