/*
 * Implements the recording facade: each command and preflight override appends its name to
 * coreCalls and returns a result the test set. The log overrides collect only debug and warning
 * lines, and the other levels are dropped. The onPreflight and onFix hooks run inside the call, so
 * a test can act while the caller is still waiting for it to return.
 */
#include "RecordingFacade.h"

#include <cstdarg>
#include <cstdio>

namespace {

// vsnprintf cuts the text at 2047 bytes plus the terminator, and the buffer is read as UTF-8.
QString Format(const char* format, va_list args) {
  char buffer[2048];
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  return QString::fromUtf8(buffer);
}

}  // namespace

// Only usable in a variadic function whose last named parameter is format; va_end closes the list
// that va_start opened.
#define KX_RECORD_PRINTF(list)       \
  va_list args;                      \
  va_start(args, format);            \
  list.append(Format(format, args)); \
  va_end(args)

// Closes every window unless the test cleared closeAllOnDestroy to leave that to the caller.
RecordingFacade::~RecordingFacade() {
  if (closeAllOnDestroy) CloseAll();
}

// The flag is formatted into the line, so tests can tell docker calls from others.
void RecordingFacade::AutoGroup(bool fromDocker) { coreCalls.append(QString("AutoGroup %1").arg(fromDocker)); }
void RecordingFacade::SameGroup(bool fromDocker) { coreCalls.append(QString("SameGroup %1").arg(fromDocker)); }
void RecordingFacade::AutoBleed() { coreCalls.append("AutoBleed"); }
void RecordingFacade::StandardSize() { coreCalls.append("StandardSize"); }
void RecordingFacade::Preflight(const wchar_t* pageSelector) {
  coreCalls.append("Preflight " + QString::fromWCharArray(pageSelector));
  // The hook runs after the call is recorded, so it already sees this entry in coreCalls.
  if (onPreflight) onPreflight(pageSelector);
}
int RecordingFacade::LocatePreflightObject(KxTrapObject*) {
  coreCalls.append("LocatePreflightObject");
  return locateResult;
}
// Keeps only the report pointer, without taking ownership, and always answers 1.
int RecordingFacade::PreflightFix(KxPreflightReport* report) {
  coreCalls.append("PreflightFix");
  fixedReports.push_back(report);
  if (onFix) onFix(report);
  return 1;
}
int RecordingFacade::FixPreflightObject(KxTrapItem*, KxTrapObject*) {
  coreCalls.append("FixPreflightObject");
  return fixObjectResult;
}

// Only the wide form also feeds windowLines, which keeps the windows' life-cycle lines apart from
// formatted debug output.
void RecordingFacade::LogDebug(const wchar_t* text) {
  debugLines.append(QString::fromWCharArray(text));
  windowLines.append(QString::fromWCharArray(text));
}
void RecordingFacade::LogDebug(const char* format, ...) { KX_RECORD_PRINTF(debugLines); }
void RecordingFacade::LogWarn(const wchar_t* text) { warnLines.append(QString::fromWCharArray(text)); }
void RecordingFacade::LogWarn(const char* format, ...) { KX_RECORD_PRINTF(warnLines); }

// The other levels are not used by the user interface.
void RecordingFacade::LogInfo(const wchar_t*) {}
void RecordingFacade::LogInfo(const char*, ...) {}
void RecordingFacade::LogNotice(const wchar_t*) {}
void RecordingFacade::LogNotice(const char*, ...) {}
void RecordingFacade::LogError(const wchar_t*) {}
void RecordingFacade::LogError(const char*, ...) {}
void RecordingFacade::LogCrit(const wchar_t*) {}
void RecordingFacade::LogCrit(const char*, ...) {}
void RecordingFacade::LogAlert(const wchar_t*) {}
void RecordingFacade::LogAlert(const char*, ...) {}
void RecordingFacade::LogEmerg(const wchar_t*) {}
void RecordingFacade::LogEmerg(const char*, ...) {}
void RecordingFacade::LogFatal(const wchar_t*) {}
void RecordingFacade::LogFatal(const char*, ...) {}
