#pragma once
// What a call changed, recorded as the steps that put it back. A failed call
// rolls its own record back; a successful one becomes an undo step (or part of
// the open command group's). Records hold the old values of what was touched
// only, and keep removed nodes alive, so undo shares everything else with the
// document. A shape made and removed again within one record leaves nothing
// in it: putting the record back would remove it anyway.
#include "kxhost/FlatMap.h"
#include "kxhost/Model.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kxhost::detail {

class ChangeLog {
 public:
  // Images of a node's values; an earlier image of a node makes later ones
  // redundant when records are joined.
  enum class Image { None, Matrix, Fields };

  // Marks the moment the record starts; shapes with ids from `firstNewId` on
  // are made within it.
  explicit ChangeLog(LONG firstNewId = kNoNewIds);

  // `node` is the shape the step is about (its values or its place), `owner`
  // the shape whose list it changes; both may be null.
  void record(std::function<void()> restore, const void* node = nullptr, Image image = Image::None,
              const void* owner = nullptr);
  // Keeps the old value of one variable that lives as long as the record (a
  // field of a node the record keeps, or of the document's content).
  template <class T>
  void keep(T& value) {
    record([at = &value, old = value]() mutable { *at = std::move(old); });
  }
  // The same for a field of a shape, which the record keeps alive.
  template <class T>
  void keep(model::ShapeData& shape, T& field) {
    record([hold = shape.shared_from_this(), at = &field, old = field]() mutable { *at = std::move(old); }, &shape);
  }
  void keepFields(model::ShapeData& shape);
  void keepMatrix(model::ShapeData& shape);
  // A shape put into a list, and one taken out of one. A shape made within
  // the record is new to it with all it holds.
  void inserted(std::function<void()> restore, const model::ShapeData* shape, const void* owner);
  void erased(std::function<void()> restore, model::ShapeData* shape, const void* owner);

  // Puts everything back, newest first, and empties the record.
  void rollback(model::Content& content);
  // Puts back only the changes made after a moment, newest first.
  void rollbackAfter(model::Content& content, std::uint64_t moment);
  std::uint64_t since() const { return since_; }
  // Appends a later record; images of nodes this one already holds are
  // dropped. With `dropMadeHere`, so are the old values of shapes this record
  // made (putting it back removes them anyway); not while a step recorded
  // since this record began may be undone alone.
  void absorb(ChangeLog&& later, bool dropMadeHere = false);
  // Joins records into one, in the order their changes were made.
  static ChangeLog merge(std::vector<ChangeLog>&& records);
  // The shapes this record took out of lists; whether it removed a page or layer.
  const std::vector<model::ShapeData*>& erasedShapes() const { return erased_; }
  void removedPageOrLayer() { removedPageOrLayer_ = true; }
  bool removedShapes() const { return !erased_.empty() || removedPageOrLayer_; }
  // Forgets the shapes this record made that are out of the document again,
  // among `erased` and what lies under them. Only safe when no other record
  // names them (no step was recorded since this record began).
  void forgetTemporaries(const model::Content& content, const std::vector<model::ShapeData*>& erased);

  bool empty() const { return entries_.size() == dead_; }
  size_t size() const { return entries_.size() - dead_; }

 private:
  static constexpr size_t kNone = ~size_t(0);
  struct Entry {
    std::uint64_t seq = 0;
    std::function<void()> restore;
    const void* node = nullptr;
    Image image = Image::None;
    const void* owner = nullptr;
    bool structural = false;  // a shape put into or taken out of a list
    // The entry before this one naming the same node this record made, as
    // `node` and as `owner` (kNone: none).
    size_t previousOfNode = kNone, previousOfOwner = kNone;
  };
  static constexpr LONG kNoNewIds = 0x7fffffff;
  static bool redundant(std::uint8_t flags, Image image);
  bool redundant(const void* node, Image image) const;
  // Adds an entry unless an earlier image of its node makes it redundant;
  // with `dropMadeHere`, also unless it holds old values of a node made here.
  void add(Entry&& e, bool dropMadeHere = false);
  struct NodeInfo;
  // Notes what an entry at this place tells of its nodes (`found`: the
  // node's own, when already looked up).
  void note(Entry& e, size_t at, NodeInfo* found = nullptr);
  void markBorn(const model::ShapeData& shape);
  // Drops forgotten and redundant entries in place and finds the rest again;
  // with `keepBirths` the shapes known made here stay so.
  void rebuild(bool keepBirths);
  void forget(const std::vector<const void*>& nodes);

  std::uint64_t since_ = 0;
  LONG firstNewId_ = kNoNewIds;
  std::vector<Entry> entries_;
  size_t dead_ = 0;  // forgotten entries (restore empty)
  // What the record knows of each node it names.
  enum Flag : std::uint8_t { Touched = 1, Born = 2, HeldFields = 4, HeldMatrix = 8 };
  struct NodeInfo {
    std::uint8_t flags = 0;
    // For a node this record made: the newest entry naming it, the head of
    // the chain of entries naming it (through previousOfNode/-Owner).
    size_t newest = kNone;
  };
  bool has(const void* node, std::uint8_t flag) const {
    auto it = nodes_.find(node);
    return it != nodes_.end() && (it->second.flags & flag);
  }
  FlatMap<const void*, NodeInfo> nodes_;
  std::vector<model::ShapeData*> erased_;  // shapes this record took out
  bool removedPageOrLayer_ = false;
};

}  // namespace kxhost::detail
