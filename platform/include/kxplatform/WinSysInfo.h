#pragma once
// The machine's processor architecture and the process's own word size.
//
// KX_NATIVE_ARCH names the machine's architecture: x64 (or amd64), ia64,
// arm64 or x86; unset, it is this machine's. A program built for 32-bit
// Windows declares itself with kx::SetProcessWordSize(32): it then sees the
// 32-bit registry view on a 64-bit machine (kxplatform/WinReg.h), as a
// program under WOW64 does.
#include "WinTypes.h"

#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_IA64 6
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_ARCHITECTURE_ARM64 12
#define PROCESSOR_ARCHITECTURE_UNKNOWN 0xFFFF

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
typedef SYSTEM_INFO* LPSYSTEM_INFO;

extern "C" {
KX_PLATFORM_API void GetNativeSystemInfo(LPSYSTEM_INFO info);
// What the process sees: a 32-bit process on a 64-bit machine sees x86.
KX_PLATFORM_API void GetSystemInfo(LPSYSTEM_INFO info);
}

namespace kx {
// 32 or 64 (the default).
KX_PLATFORM_API void SetProcessWordSize(int bits);
KX_PLATFORM_API int ProcessWordSize();
// Whether the machine reports a 64-bit architecture (AMD64, IA64 or ARM64).
KX_PLATFORM_API bool NativeMachineIs64Bit();
}  // namespace kx
