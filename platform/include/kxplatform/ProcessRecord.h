#pragma once
// What TerminateProcess was asked to end.
#include <vector>

#include "WinTypes.h"

namespace kx::test {

struct Termination {
  DWORD processId = 0;
  UINT exitCode = 0;
};

KX_PLATFORM_API std::vector<Termination> Terminations();
KX_PLATFORM_API void ClearTerminations();

}  // namespace kx::test
