#pragma once
// The process clock behind GetLocalTime. Tests fix it; unset, it is the
// real local time.
#include <QDateTime>

#include "WinBase.h"

namespace kx {
// Local date and time from the process clock.
KX_PLATFORM_API QDateTime CurrentLocalDateTime();
}  // namespace kx

namespace kx::test {
// Fixes the clock at the given local time until ClearLocalTime.
KX_PLATFORM_API void SetLocalTime(const QDateTime& localTime);
KX_PLATFORM_API void ClearLocalTime();
}  // namespace kx::test
