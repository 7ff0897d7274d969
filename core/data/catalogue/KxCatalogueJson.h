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

// The elements of an array member that are JSON objects, in order; null
// elements and elements of any other kind are left out.
std::vector<const Json::Value*> Objects(const Json::Value* in, const char* name);

// An entry of an answer's list: its place in the array and the object.
struct ListEntry {
  Json::ArrayIndex index;
  const Json::Value* object;
};

// The entries of the array member name of in, from which one of an
// answer's lists is built (path names in's place for the user, such as
// "Content"). Null stands for an empty list. An in that is no object, an
// absent member, one of another type, or entries of which none is an
// object are the service's fault: fault (when still empty) says what was
// wrong, and nothing is given. Entries that are no objects among others
// are left out, as Objects does.
std::vector<ListEntry> ListedEntries(const Json::Value* in, const char* name, const std::string& path,
                                     std::string* fault);

// The member of in that must be an object (path as above); null, with what
// was wrong in fault, when in is no object or the member is absent or is
// no object.
const Json::Value* RequiredObject(const Json::Value* in, const char* name, const std::string& path, std::string* fault);

// "缺少 Content" for an envelope whose "Content" is absent or null (a
// success then carries none of the lists it was asked for), else empty.
std::string MissingContent(const Json::Value* envelope);

// "<path> 中没有可读的项": a list that has entries of which none could be read.
std::string NothingReadable(const std::string& path);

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
