/*
 * Records failure rules by operation name. Each check counts the call against every matching rule
 * and returns the HRESULT of the last rule that fires, or 0 if none does.
 */
#include "standin/Faults.h"

namespace standin {

void Faults::failOn(const std::string& operation, long nth, HRESULT hr, bool repeat) {
  // nth below 1 is treated as 1.
  rules_.push_back(Rule{operation, nth < 1 ? 1 : nth, hr, repeat});
}

HRESULT Faults::check(const std::string& operation) {
  HRESULT result = 0;
  for (Rule& r : rules_) {
    if (r.operation != operation) continue;
    ++r.seen;
    // With repeat, every call from the nth onward fails: nth 2 fails calls 2, 3 and so on.
    if (r.seen == r.nth || (r.repeat && r.seen > r.nth)) result = r.hr;
  }
  return result;
}

}  // namespace standin
