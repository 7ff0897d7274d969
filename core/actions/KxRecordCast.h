#pragma once
// The record an action's steps receive as the base class, as its own kind.
// A record of another kind is a caller's mistake: it fails the run instead
// of being read as something it is not.
#include "KxActionParameter.h"

#include <stdexcept>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

template <class Record>
Record& RecordOf(KxActionParameter& parameter) {
  auto* record = dynamic_cast<Record*>(&parameter);
  if (!record) throw std::invalid_argument("action run with a record of another kind");
  return *record;
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
