#pragma once
// Sets or removes environment variables for the lifetime of the object and
// restores the earlier values afterwards.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kxtest {

class KxScopedEnvironment {
 public:
  KxScopedEnvironment() = default;
  ~KxScopedEnvironment();
  KxScopedEnvironment(const KxScopedEnvironment&) = delete;
  KxScopedEnvironment& operator=(const KxScopedEnvironment&) = delete;

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  void Remember(const std::string& name);

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace kxtest
