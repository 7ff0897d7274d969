#pragma once
// What a call changed, recorded as the steps that put it back. A failed call
// rolls its own record back; a successful one becomes an undo step (or part of
// the open command group's). Records hold the old values of what was touched
// only, and keep removed nodes alive, so undo shares everything else with the
// document.
#include "kxhost/Model.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace kxhost::detail {

class ChangeLog {
 public:
  // Images of a node's values; an earlier image of a node makes later ones
  // redundant when records are joined.
  enum class Image { None, Matrix, Fields };

  ChangeLog();  // marks the moment the record starts

  void record(std::function<void()> restore, const void* node = nullptr, Image image = Image::None);
  // Keeps the old value of one variable that lives as long as the record (a
  // field of a node the record keeps, or of the document's content).
  template <class T>
  void keep(T& value, const void* node = nullptr) {
    record([at = &value, old = value]() mutable { *at = std::move(old); }, node);
  }
  void keepFields(model::ShapeData& shape);
  void keepMatrix(model::ShapeData& shape);

  // Puts everything back, newest first, and empties the record.
  void rollback(model::Content& content);
  // Puts back only the changes made after a moment, newest first.
  void rollbackAfter(model::Content& content, std::uint64_t moment);
  std::uint64_t since() const { return since_; }
  // Appends a later record (images of nodes this one already holds are dropped).
  void absorb(ChangeLog&& later);
  // Joins records into one, in the order their changes were made.
  static ChangeLog merge(std::vector<ChangeLog>&& records);

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t seq = 0;
    std::function<void()> restore;
    const void* node = nullptr;
    Image image = Image::None;
  };
  bool redundant(const Entry& e) const;
  void add(Entry&& e);

  std::uint64_t since_ = 0;
  std::vector<Entry> entries_;
  std::set<std::pair<const void*, Image>> held_;
};

}  // namespace kxhost::detail
