/*
 * Reads the web deployment values from the platform settings, passing a built-in fallback for each
 * key, and builds endpoint addresses from the configured base addresses.
 */
#include "KxWebSettings.h"

#include "kxplatform/KxSettings.h"

namespace KxI {

using kx::KxSettings;

std::string KxWebSettings::JoinUrl(const std::string& base, const char* path) {
  std::string url = base;
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return url;
  return url + path;
}

std::string KxWebSettings::ProductApiUrl() {
  return JoinUrl(KxSettings::Get(KxSettings::ProductApiUrl), "/api/index.html");
}

std::string KxWebSettings::UpdateApiUrl() { return JoinUrl(KxSettings::Get(KxSettings::UpdateApiUrl), "/api/"); }

std::string KxWebSettings::AppKey() { return KxSettings::Get(KxSettings::AppKey, "qwmzrtuv7c2n5hk9ab3xyd0lpe8fgsj"); }

std::string KxWebSettings::UpdateKey() {
  return KxSettings::Get(KxSettings::UpdateKey, "8b7e0a3c52f94d1e6a0c7b35e9d2f418");
}

std::string KxWebSettings::DistributorKey() {
  return KxSettings::Get(KxSettings::DistributorKey, "VQWTRNB8716025PHXZ4738MGYCEHAT5Q");
}

std::string KxWebSettings::InternalUser() { return KxSettings::Get(KxSettings::InternalUser, "qagmxc"); }

long KxWebSettings::TransferStallSeconds() {
  const std::string text = KxSettings::Get(KxSettings::TransferStallSeconds);
  // Rejecting more than six characters before parsing keeps the value below a million, so the loop
  // cannot overflow; "90000" parses but is above kMaxStallSeconds and gives the default, as does
  // "0".
  if (text.empty() || text.size() > 6) return kDefaultStallSeconds;
  long seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return kDefaultStallSeconds;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds >= 1 && seconds <= kMaxStallSeconds ? seconds : kDefaultStallSeconds;
}

std::string KxWebSettings::InternalPassword() { return KxSettings::Get(KxSettings::InternalPassword, "quibly"); }

}  // namespace KxI
