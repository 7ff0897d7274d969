#pragma once
// The stand-in host's record of every call.
#include "kxplatform/WinTypes.h"

#include <string>
#include <vector>

namespace standin {

struct JournalEntry {
  long sequence = 0;
  std::string operation;   // "Interface.Operation", setters "Interface.Property="
  long objectId = 0;       // the object's id where it has one, else 0
  std::wstring arguments;  // short argument text
  HRESULT outcome = 0;     // S_OK, or the HRESULT raised
  bool mutation = false;
  bool ok() const { return outcome >= 0; }
};

class Journal {
 public:
  const std::vector<JournalEntry>& entries() const { return entries_; }
  std::vector<JournalEntry> byName(const std::string& operation) const;
  std::vector<JournalEntry> byPrefix(const std::string& prefix) const;
  std::vector<JournalEntry> mutations() const;
  long count(const std::string& operation) const { return static_cast<long>(byName(operation).size()); }
  void clear() { entries_.clear(); }
  // Records only mutations when set.
  void setMutationsOnly(bool on) { mutationsOnly_ = on; }
  bool mutationsOnly() const { return mutationsOnly_; }
  // Records nothing when off (a host program that never reads it).
  void setRecording(bool on) { recording_ = on; }

  // For the model: appends an entry (pending outcome) and returns its index, or -1 when not kept.
  long append(JournalEntry entry);
  void setOutcome(long index, HRESULT hr);
  void appendArguments(long index, const std::wstring& more);

 private:
  std::vector<JournalEntry> entries_;
  long next_ = 1;
  bool mutationsOnly_ = false;
  bool recording_ = true;
};

}  // namespace standin
