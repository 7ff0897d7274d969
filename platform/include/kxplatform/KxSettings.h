#pragma once
// Deployment settings, read in one place: the process environment first, then
// an optional settings.ini ("NAME=value" lines) in the configuration folder.
#include <optional>
#include <string>

namespace kx {

class KxSettings {
 public:
  // Names of the settings the system reads.
  static constexpr const char* ProductApiUrl = "KX_PRODUCT_API_URL";
  static constexpr const char* UpdateApiUrl = "KX_UPDATE_API_URL";
  static constexpr const char* AppKey = "KX_APP_KEY";
  static constexpr const char* UpdateKey = "KX_UPDATE_KEY";
  static constexpr const char* DistributorKey = "KX_DISTRIBUTOR_KEY";
  static constexpr const char* InternalUser = "KX_INTERNAL_USER";
  static constexpr const char* InternalPassword = "KX_INTERNAL_PASSWORD";
  // Whole seconds a web transfer may go without receiving a byte (or take to
  // connect) before it is given up.
  static constexpr const char* TransferStallSeconds = "KX_TRANSFER_STALL_SECONDS";
  // Stand-ins for what Windows reports about the machine at login.
  static constexpr const char* OsVersion = "KX_OS_VERSION";    // "major.minor[.productType[.serverR2]]"
  static constexpr const char* NativeArch = "KX_NATIVE_ARCH";  // "x64", "ia64", "x86", ...
  static constexpr const char* MacAddress = "KX_MAC_ADDRESS";  // sent as given

  // The value of a setting; nothing when neither source has it. A variable
  // that is set but empty counts as set.
  static std::optional<std::string> Find(const char* name);

  // The value of a setting, or fallback when it is not set anywhere.
  static std::string Get(const char* name, const std::string& fallback = std::string());

  // Path of the settings file: "settings.ini" in the configuration folder
  // (common application data, RaDiza/KxCorelDRAW/configs); empty when that
  // folder cannot be resolved.
  static std::string IniPath();

  // Looks a name up in ini-style text: "NAME=value" lines, blanks around
  // both trimmed, '#' and ';' lines and [section] lines ignored; the last
  // assignment wins.
  static std::optional<std::string> FindInText(const std::string& text, const char* name);
};

}  // namespace kx
