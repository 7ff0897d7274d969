#pragma once
// Deployment values of the web APIs: settings whose defaults are the values
// built into the system. None of them is ever logged.
#include <string>

namespace KxI {

namespace WebValues {
constexpr const char* ApiVersion = "1.0";
constexpr const char* ClientVersion = "1.0.0.*";  // sent literally
constexpr const char* ClientCode = "KxC_STD_External";
constexpr const char* ClientName = "Fennick";
constexpr const char* ProductCode = "KxC_STD_External";
constexpr const char* ProductVersion = "2.0.0.4";  // the version of this build
}  // namespace WebValues

class KxWebSettings {
 public:
  // Full endpoint addresses: the configured base address with the API's
  // path ("/api/index.html", "/api/"); empty when no base is configured.
  static std::string ProductApiUrl();
  static std::string UpdateApiUrl();

  static std::string AppKey();
  static std::string UpdateKey();
  static std::string DistributorKey();
  static std::string InternalUser();
  static std::string InternalPassword();

  // Seconds without a received byte after which a transfer ends as failed;
  // also the bound of its connect phase. A value that is not a whole number
  // from 1 to kMaxStallSeconds gives the default.
  static constexpr long kDefaultStallSeconds = 60;
  static constexpr long kMaxStallSeconds = 24L * 60 * 60;
  static long TransferStallSeconds();

  // base without trailing '/' followed by path; empty for an empty base.
  static std::string JoinUrl(const std::string& base, const char* path);
};

}  // namespace KxI
