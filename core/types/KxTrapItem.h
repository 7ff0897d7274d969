#pragma once
// One problem type of a preflight report and the shapes that have it.
#include "KxPreflightProblemType.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class KxTrapObject;
class KxPreflightReport;

class KxTrapItem {
 public:
  using ObjectList = std::vector<KxTrapObject*>;

  explicit KxTrapItem(int type);
  KxTrapItem(const KxTrapItem&) = delete;
  KxTrapItem& operator=(const KxTrapItem&) = delete;

  int GetType() const { return type_; }
  // Null for a type outside 1 to 20.
  const wchar_t* GetName() const { return name_ ? name_->c_str() : nullptr; }
  bool IsHighlighted() const { return highlighted_; }

  // The objects with this problem, in the order they were linked; not owned.
  ObjectList GetObjects() const { return objects_; }
  ObjectList::const_iterator ObjectsBegin() const { return objects_.begin(); }
  ObjectList::const_iterator ObjectsEnd() const { return objects_.end(); }

 private:
  friend class KxPreflightReport;
  bool Links(int id) const { return ids_.count(id) != 0; }
  void Link(KxTrapObject* object, int id);
  void Unlink(int id);

  int type_;
  std::optional<std::wstring> name_;
  ObjectList objects_;
  // The identifiers in objects_: a report of thousands of shapes stays linear.
  std::unordered_set<int> ids_;
  bool highlighted_;
};

// Orders items by problem type, ascending: the order of merging and of repairs.
bool LessProblemType(const KxTrapItem* a, const KxTrapItem* b);
