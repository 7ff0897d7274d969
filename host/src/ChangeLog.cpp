#include "ChangeLog.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kxhost::detail {

namespace {
// Order of changes across records (the host is single-threaded).
std::uint64_t nextSeq = 1;

// Shapes in and under a shape that are out of the document.
void detachedUnder(const model::Content& content, const model::ShapeData& s, std::vector<const void*>& out) {
  auto it = content.index.find(s.id);
  if (it != content.index.end() && it->second == &s) return;
  out.push_back(&s);
  for (const auto& m : s.members) detachedUnder(content, m, out);
  if (s.container)
    for (const auto& c : s.container->shapes) detachedUnder(content, c, out);
}
}  // namespace

ChangeLog::ChangeLog(LONG firstNewId) : since_(nextSeq++), firstNewId_(firstNewId) {}

bool ChangeLog::redundant(std::uint8_t flags, Image image) {
  if (image == Image::None) return false;
  return (flags & HeldFields) || (image == Image::Matrix && (flags & HeldMatrix));
}

bool ChangeLog::redundant(const void* node, Image image) const {
  auto it = nodes_.find(node);
  return it != nodes_.end() && redundant(it->second.flags, image);
}

void ChangeLog::note(Entry& e, size_t at, NodeInfo* found) {
  e.previousOfNode = e.previousOfOwner = kNone;
  if (e.node) {
    NodeInfo& n = found ? *found : nodes_[e.node];
    n.flags |= Touched;
    if (e.image == Image::Fields) n.flags |= HeldFields;
    if (e.image == Image::Matrix) n.flags |= HeldMatrix;
    if (n.flags & Born) e.previousOfNode = std::exchange(n.newest, at);
  }
  if (e.owner && e.owner != e.node) {
    auto it = nodes_.find(e.owner);
    if (it != nodes_.end() && (it->second.flags & Born)) e.previousOfOwner = std::exchange(it->second.newest, at);
  }
}

void ChangeLog::add(Entry&& e, bool dropMadeHere) {
  if (!e.restore) return;
  NodeInfo* n = nullptr;
  if (e.node) {
    // One look-up answers every question about the node; returning leaves
    // nothing added, as the node was known already.
    n = &nodes_[e.node];
    // The old values of a shape this record made are never needed: putting
    // the record back removes the shape. Its moves stay.
    if (dropMadeHere && !e.structural && (n->flags & Born)) return;
    if (redundant(n->flags, e.image)) return;
  }
  note(e, entries_.size(), n);
  entries_.push_back(std::move(e));
}

void ChangeLog::record(std::function<void()> restore, const void* node, Image image, const void* owner) {
  add(Entry{nextSeq++, std::move(restore), node, image, owner, false});
}

void ChangeLog::keepFields(model::ShapeData& shape) {
  if (redundant(&shape, Image::Fields)) return;
  model::ShapeFields old = shape;
  record([at = shape.shared_from_this(),
          old = std::move(old)]() mutable { static_cast<model::ShapeFields&>(*at) = std::move(old); },
         &shape, Image::Fields);
}

void ChangeLog::keepMatrix(model::ShapeData& shape) {
  if (redundant(&shape, Image::Matrix)) return;
  record([at = shape.shared_from_this(), old = shape.m] { at->m = old; }, &shape, Image::Matrix);
}

void ChangeLog::markBorn(const model::ShapeData& shape) {
  // Made here and not known to the record before: a shape taken out of the
  // document and put back (an ungrouped group's members) is neither.
  if (shape.id < firstNewId_) return;
  std::uint8_t& f = nodes_[&shape].flags;
  if (f & (Touched | Born)) return;
  f |= Born;
  for (const auto& m : shape.members) markBorn(m);
  if (shape.container)
    for (const auto& c : shape.container->shapes) markBorn(c);
}

void ChangeLog::inserted(std::function<void()> restore, const model::ShapeData* shape, const void* owner) {
  markBorn(*shape);
  add(Entry{nextSeq++, std::move(restore), shape, Image::None, owner, true});
}

void ChangeLog::erased(std::function<void()> restore, model::ShapeData* shape, const void* owner) {
  erased_.push_back(shape);
  add(Entry{nextSeq++, std::move(restore), shape, Image::None, owner, true});
}

void ChangeLog::rollback(model::Content& content) {
  // Putting back records nothing.
  ChangeLog* running = content.log;
  content.log = nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->restore) it->restore();
  content.log = running;
  *this = ChangeLog();
}

void ChangeLog::rollbackAfter(model::Content& content, std::uint64_t moment) {
  size_t keep = entries_.size();
  while (keep > 0 && entries_[keep - 1].seq > moment) --keep;
  if (keep == entries_.size()) return;
  ChangeLog later;
  later.entries_.assign(std::make_move_iterator(entries_.begin() + static_cast<std::ptrdiff_t>(keep)),
                        std::make_move_iterator(entries_.end()));
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(keep), entries_.end());
  later.rollback(content);
  rebuild(true);
}

void ChangeLog::rebuild(bool keepBirths) {
  dead_ = 0;
  if (keepBirths) {
    // A node's birth is in the entries kept; the rest is found again.
    nodes_.eraseIf([](const void*, NodeInfo& n) {
      n.flags &= Born;
      n.newest = kNone;
      return n.flags == 0;
    });
  } else {
    nodes_ = FlatMap<const void*, NodeInfo>();
  }
  // In place: a long record is not copied to be sifted.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.restore || (e.node && redundant(e.node, e.image))) continue;
    note(e, kept);
    if (i != kept) entries_[kept] = std::move(e);
    ++kept;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

void ChangeLog::absorb(ChangeLog&& later, bool dropMadeHere) {
  since_ = std::min(since_, later.since_);
  firstNewId_ = std::min(firstNewId_, later.firstNewId_);
  for (const auto& [node, n] : later.nodes_)
    if (n.flags & Born) {
      NodeInfo& mine = nodes_[node];
      if (!(mine.flags & Touched)) mine.flags |= Born;
    }
  for (auto& e : later.entries_) add(std::move(e), dropMadeHere);
  later = ChangeLog();
}

ChangeLog ChangeLog::merge(std::vector<ChangeLog>&& records) {
  ChangeLog out;
  if (records.empty()) return out;
  auto bySeq = [](const Entry& a, const Entry& b) { return a.seq < b.seq; };
  // One record with changes, in the order they were made, is the step as it
  // is (the usual command group). A finished step is never added to: what it
  // knew of its nodes goes rather than being built again.
  ChangeLog* only = nullptr;
  size_t withChanges = 0;
  for (auto& r : records) {
    out.since_ = std::min(out.since_, r.since_);
    out.firstNewId_ = std::min(out.firstNewId_, r.firstNewId_);
    if (!r.empty()) {
      only = &r;
      ++withChanges;
    }
  }
  if (withChanges == 1 && std::is_sorted(only->entries_.begin(), only->entries_.end(), bySeq)) {
    std::uint64_t since = out.since_;
    LONG firstNewId = out.firstNewId_;
    out = std::move(*only);
    out.since_ = since;
    out.firstNewId_ = firstNewId;
    out.nodes_ = FlatMap<const void*, NodeInfo>();
    out.erased_ = std::vector<model::ShapeData*>();
    out.removedPageOrLayer_ = false;
    return out;
  }
  // The longest record's entries are the base (usually all there is), so
  // the joined record is built in place rather than copied.
  auto longest = std::max_element(records.begin(), records.end(), [](const ChangeLog& a, const ChangeLog& b) {
    return a.entries_.size() < b.entries_.size();
  });
  out.entries_ = std::move(longest->entries_);
  for (auto& r : records) {
    out.since_ = std::min(out.since_, r.since_);
    out.firstNewId_ = std::min(out.firstNewId_, r.firstNewId_);
    if (&r == &*longest) continue;
    for (auto& e : r.entries_)
      if (e.restore) out.entries_.push_back(std::move(e));
    r.entries_ = std::vector<Entry>();
  }
  // Each record is in the order its changes were made.
  if (!std::is_sorted(out.entries_.begin(), out.entries_.end(), bySeq))
    std::sort(out.entries_.begin(), out.entries_.end(), bySeq);
  out.rebuild(false);
  return out;
}

void ChangeLog::forgetTemporaries(const model::Content& content, const std::vector<model::ShapeData*>& erased) {
  std::vector<const void*> gone;  // a node twice is forgotten once
  for (model::ShapeData* s : erased)
    if (has(s, Born)) detachedUnder(content, *s, gone);
  // Only what this record made can go: the rest must come back on undo.
  gone.erase(std::remove_if(gone.begin(), gone.end(), [&](const void* n) { return !has(n, Born); }), gone.end());
  if (!gone.empty()) forget(gone);
}

void ChangeLog::forget(const std::vector<const void*>& nodes) {
  for (const void* n : nodes) {
    auto it = nodes_.find(n);
    if (it == nodes_.end()) continue;
    for (size_t at = it->second.newest; at != kNone;) {
      Entry& e = entries_[at];
      at = e.node == n ? e.previousOfNode : e.previousOfOwner;
      if (!e.restore) continue;
      e.restore = nullptr;  // releases what the entry kept alive
      ++dead_;
    }
    nodes_.erase(it);
  }
  // Compacting once a quarter is forgotten keeps the record near its live
  // size at a cost linear in what is forgotten.
  if (dead_ > 1024 && dead_ * 4 > entries_.size()) rebuild(true);
}

}  // namespace kxhost::detail
