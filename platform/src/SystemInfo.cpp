// Processor architecture of the machine (KX_NATIVE_ARCH) and of the process.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Text.h"
#include "kxplatform/WinSysInfo.h"

namespace {

// Starts at the pointer width in bits, so 64 in a 64-bit build and 32 in a 32-bit one, until
// SetProcessWordSize overrides it; being atomic, it can be set and read from different threads
// without a lock.
std::atomic<int> processBits{static_cast<int>(sizeof(void*) * 8)};

// The architecture this code was compiled for. It is the fallback whenever KX_NATIVE_ARCH is
// unset, empty or not recognised.
WORD ThisMachine() {
#if defined(__x86_64__)
  return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
  return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
  return PROCESSOR_ARCHITECTURE_INTEL;
#else
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

// Reads the environment on every call, so a change to KX_NATIVE_ARCH applies to the next query.
// Matching ignores case because the value is widened, lowered and narrowed again: "ARM64" becomes
// "arm64" and gives ARM64.
WORD NativeArchitecture() {
  const char* value = std::getenv("KX_NATIVE_ARCH");
  if (!value || !*value) return ThisMachine();
  const std::string name = kx::detail::Narrow(kx::detail::Lower(kx::detail::Widen(value)));
  if (name == "x64" || name == "amd64") return PROCESSOR_ARCHITECTURE_AMD64;
  if (name == "ia64") return PROCESSOR_ARCHITECTURE_IA64;
  if (name == "arm64") return PROCESSOR_ARCHITECTURE_ARM64;
  if (name == "x86" || name == "intel") return PROCESSOR_ARCHITECTURE_INTEL;
  std::fprintf(
      stderr, "kxplatform: KX_NATIVE_ARCH '%s' is none of x64, amd64, ia64, arm64, x86; using this machine's\n", value);
  return ThisMachine();
}

// A null pointer is ignored. The whole struct is zeroed first, so every field not set below reads
// as 0.
void Fill(LPSYSTEM_INFO info, WORD architecture) {
  if (!info) return;
  std::memset(info, 0, sizeof *info);
  info->wProcessorArchitecture = architecture;
  info->dwPageSize = 4096;
  info->dwNumberOfProcessors = 1;
  info->dwAllocationGranularity = 65536;
}

}  // namespace

namespace kx {

// Anything other than 32 is stored as 64; for example, 16 gives 64.
void SetProcessWordSize(int bits) { processBits = bits == 32 ? 32 : 64; }
int ProcessWordSize() { return processBits; }

// AMD64, IA64 and ARM64 count as 64-bit. INTEL and UNKNOWN do not.
bool NativeMachineIs64Bit() {
  const WORD a = NativeArchitecture();
  return a == PROCESSOR_ARCHITECTURE_AMD64 || a == PROCESSOR_ARCHITECTURE_IA64 || a == PROCESSOR_ARCHITECTURE_ARM64;
}

}  // namespace kx

extern "C" {

void GetNativeSystemInfo(LPSYSTEM_INFO info) { Fill(info, NativeArchitecture()); }

// A 32-bit process on a 64-bit native machine sees INTEL; for example, ProcessWordSize 32 with
// KX_NATIVE_ARCH=arm64 gives INTEL. Any other combination sees the native architecture unchanged.
void GetSystemInfo(LPSYSTEM_INFO info) {
  const WORD native = NativeArchitecture();
  Fill(info, kx::ProcessWordSize() == 32 && kx::NativeMachineIs64Bit() ? PROCESSOR_ARCHITECTURE_INTEL : native);
}

}  // extern "C"
