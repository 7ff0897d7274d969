#pragma once
// The narrow logger the layers below the plug-in frame are handed. The frame's
// log front end implements it; tests and tools hand a recorder of their own.
#include "KxLogFormat.h"

class IKxLogger {
 public:
  // The front end's priorities (log4cpp's numbers).
  enum Priority {
    kFatal = 0,
    kAlert = 100,
    kCrit = 200,
    kError = 300,
    kWarn = 400,
    kNotice = 500,
    kInfo = 600,
    kDebug = 700
  };

  virtual ~IKxLogger() = default;

  // One line, logged as it is, never read as a format.
  virtual void LogText(int priority, const char* text) = 0;

  void LogDebug(const char* format, ...) KX_PRINTF(2, 3);
  void LogInfo(const char* format, ...) KX_PRINTF(2, 3);
  void LogNotice(const char* format, ...) KX_PRINTF(2, 3);
  void LogWarn(const char* format, ...) KX_PRINTF(2, 3);
  void LogError(const char* format, ...) KX_PRINTF(2, 3);
};
