#pragma once
// The result tree of a preflight check and the work list of a repair: the
// problem types found (items) and the shapes that have them (objects),
// linked both ways. The report owns both lists; it lives in memory only.
#include "KxTrapItem.h"
#include "KxTrapObject.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class KxPreflightReport {
 public:
  explicit KxPreflightReport(const wchar_t* name = nullptr);
  // The name, then every object of the other report merged in: the host is
  // asked again for each shape, so a shape deleted since raises its error.
  KxPreflightReport(const KxPreflightReport& other);
  KxPreflightReport& operator=(const KxPreflightReport&) = delete;
  ~KxPreflightReport();

  // Null for a report made without a name.
  const wchar_t* GetName() const { return name_ ? name_->c_str() : nullptr; }
  std::vector<KxTrapItem*> GetTrapItems() const;
  std::vector<KxTrapObject*> GetTrapObjects() const;

  // Registers problems of one shape: the object of its identifier (made on
  // first sight) takes the given containers and each type once.
  void AddTraps(const kxhost::Page& page, const kxhost::Shape& shape, const KxContainerStack& containers,
                std::vector<int> types);
  void AddTrap(const kxhost::Page& page, const kxhost::Shape& shape, const KxContainerStack& containers, int type);
  // Unlinks problems of one object; an object left with none is destroyed.
  // Items stay, even when they are left without objects.
  void RemoveTraps(int id, const std::vector<int>& types);
  // Type 0 means every type.
  void RemoveTrap(int id, int type);
  // Adds every object of the other report with its types, ascending.
  void Merge(const KxPreflightReport& other);

 private:
  KxTrapItem* ItemOf(int type) const;
  KxTrapObject* ObjectOf(int id) const;

  std::optional<std::wstring> name_;
  std::vector<std::unique_ptr<KxTrapItem>> items_;
  std::vector<std::unique_ptr<KxTrapObject>> objects_;
  std::unordered_map<int, KxTrapItem*> itemByType_;
  std::unordered_map<int, KxTrapObject*> objectById_;
};
