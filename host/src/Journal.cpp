/*
 * Records operations as JournalEntry values and returns filtered copies of them: by exact name, by
 * prefix or mutations only. append returns an index that setOutcome and appendArguments later use
 * to fill in that entry.
 */
#include "standin/Journal.h"

namespace standin {

std::vector<JournalEntry> Journal::byName(const std::string& operation) const {
  std::vector<JournalEntry> out;
  for (const auto& e : entries_)
    if (e.operation == operation) out.push_back(e);
  return out;
}

std::vector<JournalEntry> Journal::byPrefix(const std::string& prefix) const {
  std::vector<JournalEntry> out;
  // A prefix longer than the operation name simply fails to match, since compare clamps the
  // length.
  for (const auto& e : entries_)
    if (e.operation.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
  return out;
}

std::vector<JournalEntry> Journal::mutations() const {
  std::vector<JournalEntry> out;
  for (const auto& e : entries_)
    if (e.mutation) out.push_back(e);
  return out;
}

long Journal::append(JournalEntry entry) {
  entry.sequence = next_++;
  // The sequence advances even for dropped entries, so kept entries can show gaps. Dropped entries
  // return -1, which the setters then ignore.
  if (!recording_ || (mutationsOnly_ && !entry.mutation)) return -1;
  entries_.push_back(std::move(entry));
  return static_cast<long>(entries_.size()) - 1;
}

void Journal::setOutcome(long index, HRESULT hr) {
  if (index >= 0 && index < static_cast<long>(entries_.size())) entries_[static_cast<size_t>(index)].outcome = hr;
}

void Journal::appendArguments(long index, const std::wstring& more) {
  if (index < 0 || index >= static_cast<long>(entries_.size())) return;
  auto& args = entries_[static_cast<size_t>(index)].arguments;
  // Later arguments are joined to earlier ones with "; ".
  if (!args.empty()) args += L"; ";
  args += more;
}

}  // namespace standin
