#pragma once
// A session command that cannot be carried out; the session stops with its text.
#include <stdexcept>
#include <string>

namespace kxhost::app {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kxhost::app
