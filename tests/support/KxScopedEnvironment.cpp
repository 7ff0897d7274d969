/*
 * Records each variable's earlier value, or its absence, before Set or Unset changes it, and puts
 * the records back when the object is destroyed.
 */
#include "KxScopedEnvironment.h"

#include <cstdlib>

namespace kxtest {

KxScopedEnvironment::~KxScopedEnvironment() {
  // Replays the records in reverse, so a variable changed twice ends with the value it had before
  // its first change.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      unsetenv(it->first.c_str());
  }
}

void KxScopedEnvironment::Remember(const std::string& name) {
  const char* old = std::getenv(name.c_str());
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void KxScopedEnvironment::Set(const std::string& name, const std::string& value) {
  Remember(name);
  setenv(name.c_str(), value.c_str(), 1);
}

void KxScopedEnvironment::Unset(const std::string& name) {
  Remember(name);
  unsetenv(name.c_str());
}

}  // namespace kxtest
