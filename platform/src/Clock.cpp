// The process clock behind GetLocalTime.
#include "kxplatform/Clock.h"

#include <mutex>
#include <optional>

namespace {
std::mutex clockMutex;
// Set only by tests through SetLocalTime, and cleared by ClearLocalTime; while set,
// CurrentLocalDateTime returns it in place of the system time, and the mutex guards each read and
// write.
std::optional<QDateTime> fixedTime;
}  // namespace

namespace kx {
QDateTime CurrentLocalDateTime() {
  std::lock_guard<std::mutex> lock(clockMutex);
  return fixedTime ? *fixedTime : QDateTime::currentDateTime();
}
}  // namespace kx

namespace kx::test {
void SetLocalTime(const QDateTime& localTime) {
  std::lock_guard<std::mutex> lock(clockMutex);
  // Stored already converted to local time, so GetLocalTime reads local date and time fields
  // whatever time zone the caller's value carried.
  fixedTime = localTime.toLocalTime();
}
void ClearLocalTime() {
  std::lock_guard<std::mutex> lock(clockMutex);
  fixedTime.reset();
}
}  // namespace kx::test

extern "C" void GetLocalTime(LPSYSTEMTIME time) {
  // A null pointer returns at once with nothing written.
  if (!time) return;
  QDateTime now = kx::CurrentLocalDateTime();
  QDate d = now.date();
  QTime t = now.time();
  time->wYear = static_cast<WORD>(d.year());
  time->wMonth = static_cast<WORD>(d.month());
  // Qt numbers Monday 1 to Sunday 7; the remainder keeps Monday to Saturday as 1 to 6 and turns
  // Sunday's 7 into 0.
  time->wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);  // Sunday is 0
  time->wDay = static_cast<WORD>(d.day());
  time->wHour = static_cast<WORD>(t.hour());
  time->wMinute = static_cast<WORD>(t.minute());
  time->wSecond = static_cast<WORD>(t.second());
  time->wMilliseconds = static_cast<WORD>(t.msec());
}
