#pragma once
// Numbers in session scripts, each checked against the range its command can
// take, so an out-of-range value fails with its script line instead of
// overflowing.
#include <string>

namespace kxhost::app {

// A whole number (decimal, or hexadecimal with 0x) within [minimum, maximum].
long long ParseInteger(const std::string& what, const std::string& text, long long minimum, long long maximum);
// A finite number above 0.
double ParsePositiveNumber(const std::string& what, const std::string& text);

// `wait` runs the event loop at most this long (one hour).
constexpr long long kMaxWaitMs = 3600000;

}  // namespace kxhost::app
