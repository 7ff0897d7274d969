/*
 * Defines the five printf-style log methods with one macro: each formats its arguments through
 * KxFormatV, then passes the finished text to LogText at its fixed priority.
 */
#include "IKxLogger.h"

#include <cstdarg>
#include <string>

#define KX_LOG_AT(name, priority)                 \
  void IKxLogger::name(const char* format, ...) { \
    va_list args;                                 \
    va_start(args, format);                       \
    std::string text = KxFormatV(format, args);   \
    va_end(args);                                 \
    LogText(priority, text.c_str());              \
  }

KX_LOG_AT(LogDebug, kDebug)
KX_LOG_AT(LogInfo, kInfo)
KX_LOG_AT(LogNotice, kNotice)
KX_LOG_AT(LogWarn, kWarn)
KX_LOG_AT(LogError, kError)
