#include "ChangeLog.h"

#include <algorithm>

namespace kxhost::detail {

namespace {
// Order of changes across records (the host is single-threaded).
std::uint64_t nextSeq = 1;

// Shapes in and under a shape that are out of the document.
void detachedUnder(const model::Content& content, const model::ShapeData& s,
                   std::unordered_set<const void*>& out) {
  auto it = content.index.find(s.id);
  if (it != content.index.end() && it->second == &s) return;
  out.insert(&s);
  for (const auto& m : s.members) detachedUnder(content, m, out);
  if (s.container)
    for (const auto& c : s.container->shapes) detachedUnder(content, c, out);
}
}  // namespace

ChangeLog::ChangeLog(LONG firstNewId) : since_(nextSeq++), firstNewId_(firstNewId) {}

bool ChangeLog::redundant(const Entry& e) const {
  if (e.image == Image::None) return false;
  if (has(e.node, HeldFields)) return true;
  return e.image == Image::Matrix && has(e.node, HeldMatrix);
}

void ChangeLog::note(const Entry& e, size_t at) {
  if (e.node) {
    std::uint8_t& f = flags_[e.node];
    f |= Touched;
    if (e.image == Image::Fields) f |= HeldFields;
    if (e.image == Image::Matrix) f |= HeldMatrix;
    if (f & Born) refs_[e.node].push_back(at);
  }
  if (e.owner && has(e.owner, Born)) refs_[e.owner].push_back(at);
}

void ChangeLog::add(Entry&& e) {
  if (!e.restore || redundant(e)) return;
  note(e, entries_.size());
  entries_.push_back(std::move(e));
}

void ChangeLog::record(std::function<void()> restore, const void* node, Image image, const void* owner) {
  add(Entry{nextSeq++, std::move(restore), node, image, owner, false});
}

void ChangeLog::keepFields(model::ShapeData& shape) {
  if (redundant(Entry{0, nullptr, &shape, Image::Fields, nullptr, false})) return;
  model::ShapeFields old = shape;
  record([at = shape.shared_from_this(), old = std::move(old)]() mutable {
    static_cast<model::ShapeFields&>(*at) = std::move(old);
  }, &shape, Image::Fields);
}

void ChangeLog::keepMatrix(model::ShapeData& shape) {
  if (redundant(Entry{0, nullptr, &shape, Image::Matrix, nullptr, false})) return;
  record([at = shape.shared_from_this(), old = shape.m] { at->m = old; }, &shape, Image::Matrix);
}

void ChangeLog::markBorn(const model::ShapeData& shape) {
  // Made here and not known to the record before: a shape taken out of the
  // document and put back (an ungrouped group's members) is neither.
  if (shape.id < firstNewId_) return;
  std::uint8_t& f = flags_[&shape];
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
  ChangeLog later;
  while (!entries_.empty() && entries_.back().seq > moment) {
    later.entries_.insert(later.entries_.begin(), std::move(entries_.back()));
    entries_.pop_back();
  }
  later.rollback(content);
  rebuild(true);
}

void ChangeLog::rebuild(bool keepBirths) {
  dead_ = 0;
  refs_.clear();
  if (keepBirths) {
    // A node's birth is in the entries kept; the rest is found again.
    for (auto it = flags_.begin(); it != flags_.end();) {
      it->second &= Born;
      it = it->second ? std::next(it) : flags_.erase(it);
    }
  } else {
    flags_.clear();
  }
  // In place: a long record is not copied to be sifted.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.restore || redundant(e)) continue;
    note(e, kept);
    if (i != kept) entries_[kept] = std::move(e);
    ++kept;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

void ChangeLog::absorb(ChangeLog&& later, bool dropMadeHere) {
  since_ = std::min(since_, later.since_);
  firstNewId_ = std::min(firstNewId_, later.firstNewId_);
  for (const auto& [node, f] : later.flags_)
    if ((f & Born) && !has(node, Touched)) flags_[node] |= Born;
  for (auto& e : later.entries_) {
    // The old values of a shape this record made are never needed: putting
    // the record back removes the shape. Its moves stay.
    bool madeHere = dropMadeHere && !e.structural && e.node && has(e.node, Born);
    if (!madeHere) add(std::move(e));
  }
  later = ChangeLog();
}

ChangeLog ChangeLog::merge(std::vector<ChangeLog>&& records) {
  ChangeLog out;
  if (records.empty()) return out;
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
  auto bySeq = [](const Entry& a, const Entry& b) { return a.seq < b.seq; };
  if (!std::is_sorted(out.entries_.begin(), out.entries_.end(), bySeq))
    std::sort(out.entries_.begin(), out.entries_.end(), bySeq);
  out.rebuild(false);
  return out;
}

void ChangeLog::forgetTemporaries(const model::Content& content, const std::vector<model::ShapeData*>& erased) {
  std::unordered_set<const void*> gone;
  for (model::ShapeData* s : erased)
    if (has(s, Born)) detachedUnder(content, *s, gone);
  // Only what this record made can go: the rest must come back on undo.
  for (auto it = gone.begin(); it != gone.end();) it = has(*it, Born) ? std::next(it) : gone.erase(it);
  if (!gone.empty()) forget(gone);
}

void ChangeLog::forget(const std::unordered_set<const void*>& nodes) {
  for (const void* n : nodes) {
    auto it = refs_.find(n);
    if (it == refs_.end()) continue;
    for (size_t at : it->second) {
      Entry& e = entries_[at];
      if (!e.restore) continue;
      e.restore = nullptr;  // releases what the entry kept alive
      ++dead_;
    }
    refs_.erase(it);
  }
  for (const void* n : nodes) flags_.erase(n);
  if (dead_ > 1024 && dead_ * 2 > entries_.size()) rebuild(true);
}

}  // namespace kxhost::detail
