/*
 * Formats the facade's printf-style debug and warning calls into strings and appends each to its
 * list.
 */
#include "RecordingOwner.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string Format(const char* format, va_list args)
{
    char buffer[1024];
    // Text past 1023 bytes is cut off.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

void RecordingOwner::LogDebug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    debugLines.push_back(Format(format, args));
    va_end(args);
}

void RecordingOwner::LogWarn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    warnLines.push_back(Format(format, args));
    va_end(args);
}
