#pragma once
// printf-style formatting into a string of any length; the one path every
// printf-style log call of the core goes through.
#include <cstdarg>
#include <string>

#define KX_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

std::string KxFormatV(const char* format, va_list args) KX_PRINTF(1, 0);
std::string KxFormat(const char* format, ...) KX_PRINTF(1, 2);
