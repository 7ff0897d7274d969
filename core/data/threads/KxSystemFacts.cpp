/*
 * Gathers machine facts for the login. The version is parsed from a dotted setting and named by
 * its major, minor and product type. The word size comes from a setting or the pointer size. The
 * network address comes from a setting or from the first non-loopback packet interface.
 */
#include "KxSystemFacts.h"

#include "KxTextCompare.h"
#include "kxplatform/KxSettings.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace KxUI {
namespace Threads {
namespace {

std::optional<unsigned> ParseNumber(const std::string& text) {
  // At most six digits keeps the value below 1,000,000, so it cannot overflow. An empty part, as
  // in "6..1", is refused.
  if (text.empty() || text.size() > 6) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

std::string FormatMac(const unsigned char* bytes) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                bytes[5]);
  return text;
}

}  // namespace

std::optional<KxOsVersion> KxQueryOsVersion() {
  const auto setting = kx::KxSettings::Find(kx::KxSettings::OsVersion);
  if (!setting) return std::nullopt;
  std::vector<unsigned> parts;
  std::istringstream stream(*setting);
  std::string part;
  while (std::getline(stream, part, '.')) {
    const auto number = ParseNumber(part);
    if (!number) return std::nullopt;
    parts.push_back(*number);
  }
  // For example, "10.0.3" gives major 10, minor 0 and productType 3, which counts as a server. "6"
  // alone or five parts gives nothing.
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  KxOsVersion version;
  version.major = parts[0];
  version.minor = parts[1];
  if (parts.size() > 2) version.productType = parts[2];
  if (parts.size() > 3) version.serverR2 = parts[3] != 0;
  return version;
}

const char* KxWindowsSystemName(const std::optional<KxOsVersion>& version) {
  if (!version) return "Unknown System";
  // productType stays 1 when the setting has only two parts, so "6.1" names Windows 7.
  const bool workstation = version->productType == 1;
  const unsigned major = version->major;
  const unsigned minor = version->minor;
  if (major == 5 && minor == 0) return "Windows 2000";
  if (major == 5 && minor == 1) return "Windows XP";
  if (major == 5 && minor == 2) return version->serverR2 ? "Windows Server 2003 R2" : "Windows Server 2003";
  if (major == 6 && minor == 0) return workstation ? "Windows Vista" : "Windows Server 2008";
  if (major == 6 && minor == 1) return workstation ? "Windows 7" : "Windows Server 2008 R2";
  if (major == 6 && minor == 2) return workstation ? "Windows 8" : "Windows Server 2012";
  if (major == 6 && minor == 3) return workstation ? "Windows 8.1" : "Windows Server 2012 R2";
  if (major == 10 && minor == 0) return workstation ? "Windows 10" : "Windows Server 2016 Technical Preview";
  return "Unknown System";
}

bool KxIsNative64Bit() {
  if (const auto arch = kx::KxSettings::Find(kx::KxSettings::NativeArch)) {
    // The comparison ignores case, so "AMD64" counts as 64-bit.
    return EqualsIgnoringAsciiCase(*arch, "x64") || EqualsIgnoringAsciiCase(*arch, "amd64") ||
           EqualsIgnoringAsciiCase(*arch, "ia64");
  }
  // Without the setting, 8-byte pointers stand for a 64-bit system.
  return sizeof(void*) == 8;
}

std::optional<std::string> KxQueryMacAddress() {
  // The setting is returned as it stands, not reformatted.
  if (const auto setting = kx::KxSettings::Find(kx::KxSettings::MacAddress)) return setting;

  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return std::nullopt;
  std::optional<std::string> address;
  for (const ifaddrs* it = interfaces; it && !address; it = it->ifa_next) {
    // Only AF_PACKET entries carry a hardware address; loopback is skipped.
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || (it->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
    // Other address lengths are passed over. The loop ends at the first six-byte address.
    if (link->sll_halen == 6) address = FormatMac(link->sll_addr);
  }
  freeifaddrs(interfaces);
  return address;
}

}  // namespace Threads
}  // namespace KxUI
