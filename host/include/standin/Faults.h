#pragma once
// Fault injection: the n-th call of an operation raises a host error before any effect.
#include "kxplatform/WinTypes.h"

#include <string>
#include <vector>

namespace standin {

class Faults {
 public:
  // The nth call (1-based, counted from now) of operation ("Shape.ConvertToBitmapEx")
  // raises HostError(hr, iid of the called interface); repeat fails every later call too.
  void failOn(const std::string& operation, long nth = 1, HRESULT hr = static_cast<HRESULT>(0x80004005L),
              bool repeat = false);
  void reset() { rules_.clear(); }

  // For the model: counts the call and gives the HRESULT to raise, or S_OK.
  HRESULT check(const std::string& operation);

 private:
  struct Rule {
    std::string operation;
    long nth;
    HRESULT hr;
    bool repeat;
    long seen = 0;
  };
  std::vector<Rule> rules_;
};

}  // namespace standin
