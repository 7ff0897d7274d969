/*
 * Keeps one last-error code per thread, starting at ERROR_SUCCESS.
 */
#include "kxplatform/WinError.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" {
DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }
}
