#pragma once
// What the login tells the service about the machine: the Windows version's
// name, the word size and the first network adapter's address. On this
// platform the facts come from settings and the network interfaces.
#include <optional>
#include <string>

namespace KxUI {
namespace Threads {

struct KxOsVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned productType = 1;  // 1 workstation; other values are servers
  bool serverR2 = false;     // the SM_SERVERR2 system metric
};

// The operating system's version: the setting KX_OS_VERSION,
// "major.minor[.productType[.serverR2]]"; nothing when unset or malformed
// (as a failed version query).
std::optional<KxOsVersion> KxQueryOsVersion();

// The Windows name of a version; "Unknown System" for unknown versions and
// a failed query.
const char* KxWindowsSystemName(const std::optional<KxOsVersion>& version);

// Whether the native processor architecture is x64 or Itanium: the setting
// KX_NATIVE_ARCH ("x64", "amd64", "ia64"), else this build's word size.
bool KxIsNative64Bit();

// The machine's network address as "%02X:%02X:%02X:%02X:%02X:%02X": the
// setting KX_MAC_ADDRESS when set, else the first non-loopback interface with
// a six-byte hardware address; nothing when there is none.
std::optional<std::string> KxQueryMacAddress();

}  // namespace Threads
}  // namespace KxUI
