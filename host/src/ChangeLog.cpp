#include "ChangeLog.h"

#include <algorithm>

namespace kxhost::detail {

namespace {
// Order of changes across records (the host is single-threaded).
std::uint64_t nextSeq = 1;
}  // namespace

ChangeLog::ChangeLog() : since_(nextSeq++) {}

bool ChangeLog::redundant(const Entry& e) const {
  if (e.image == Image::None) return false;
  if (held_.count({e.node, Image::Fields})) return true;
  return e.image == Image::Matrix && held_.count({e.node, Image::Matrix});
}

void ChangeLog::add(Entry&& e) {
  if (redundant(e)) return;
  if (e.image != Image::None) held_.insert({e.node, e.image});
  entries_.push_back(std::move(e));
}

void ChangeLog::record(std::function<void()> restore, const void* node, Image image) {
  add(Entry{nextSeq++, std::move(restore), node, image});
}

void ChangeLog::keepFields(model::ShapeData& shape) {
  Entry e{0, nullptr, &shape, Image::Fields};
  if (redundant(e)) return;
  model::ShapeFields old = shape;
  record([at = &shape, old = std::move(old)]() mutable { static_cast<model::ShapeFields&>(*at) = std::move(old); },
         &shape, Image::Fields);
}

void ChangeLog::keepMatrix(model::ShapeData& shape) {
  Entry e{0, nullptr, &shape, Image::Matrix};
  if (redundant(e)) return;
  record([at = &shape, old = shape.m] { at->m = old; }, &shape, Image::Matrix);
}

void ChangeLog::rollback(model::Content& content) {
  // Putting back records nothing.
  ChangeLog* running = content.log;
  content.log = nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->restore();
  content.log = running;
  entries_.clear();
  held_.clear();
}

void ChangeLog::rollbackAfter(model::Content& content, std::uint64_t moment) {
  ChangeLog later;
  while (!entries_.empty() && entries_.back().seq > moment) {
    later.entries_.insert(later.entries_.begin(), std::move(entries_.back()));
    entries_.pop_back();
  }
  later.rollback(content);
  held_.clear();
  for (const auto& e : entries_)
    if (e.image != Image::None) held_.insert({e.node, e.image});
}

void ChangeLog::absorb(ChangeLog&& later) {
  for (auto& e : later.entries_) add(std::move(e));
  later.entries_.clear();
  later.held_.clear();
}

ChangeLog ChangeLog::merge(std::vector<ChangeLog>&& records) {
  std::vector<Entry> all;
  for (auto& r : records)
    for (auto& e : r.entries_) all.push_back(std::move(e));
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  ChangeLog out;
  for (const auto& r : records) out.since_ = std::min(out.since_, r.since_);
  for (auto& e : all) out.add(std::move(e));
  return out;
}

}  // namespace kxhost::detail
