#pragma once
// Reading helpers shared by the catalogue records: the answers are outside
// input, so every helper accepts null or mistyped values.
#include "KxIText.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace KxCatalogue {

// Stores the member's text into target only when it is present and not null
// (a compound value counts as absent).
void ReadText(KxI::KxIText& target, const Json::Value* in, const char* name);

// The display-name rule: "ValueAlias" when it is a non-empty text, otherwise
// "ValueName" (null when absent).
void ReadDisplayName(KxI::KxIText& target, const Json::Value* in);

// How many entries one of the catalogue's lists takes. Real catalogues
// have tens, their longest lists hundreds; entries past this are not
// read, so a hostile answer's memory stays in step with its size.
constexpr size_t kMaxListEntries = 10000;

// The elements of an array member that are JSON objects, in order, at most
// kMaxListEntries; null elements and elements of any other kind are left out.
std::vector<const Json::Value*> Objects(const Json::Value* in, const char* name);

// The member name of in, read as one of a catalogue answer's lists
// (kind arrayValue) or records (kind objectValue). Null when in is null
// or no object, or when the member is absent or null: that is an empty
// list, or nothing, and no fault. A member of another kind holds nothing
// that can be read, the service's fault: fault, when still empty, says so,
// naming it by path (in's place, such as "Content").
const Json::Value* MemberOfKind(const Json::Value* in, const char* name, Json::ValueType kind, const std::string& path,
                                std::string* fault);

// Sorted insertion: after the last element whose sort value is at most
// value, or at the front when there is none; equal values keep their order.
template <class T, class SortOf>
void InsertSorted(std::vector<T*>& list, T* record, int value, SortOf sortOf) {
  auto position = list.end();
  while (position != list.begin()) {
    if (sortOf(*(position - 1)) <= value) break;
    --position;
  }
  list.insert(position, record);
}

template <class T>
void DeleteAll(std::vector<T*>& list) {
  for (T* element : list) delete element;
  list.clear();
}

}  // namespace KxCatalogue
