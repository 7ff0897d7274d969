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

namespace kxhost::app {

// An error whose text already names the script line it comes from (a dialog
// step runs later than the line that queued it).
class LocatedScriptError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

}  // namespace kxhost::app
