/*
 * Turns script words into checked numbers. Integers are read as a sign plus an unsigned magnitude
 * in base 10 or 16 and are compared with the bounds as magnitudes. Decimals are read by from_chars
 * and must be finite and above zero. Every failure throws ScriptError naming the value and what it
 * was for.
 */
#include "ScriptNumbers.h"

#include "ScriptError.h"

#include <charconv>
#include <cmath>

namespace kxhost::app {

long long ParseInteger(const std::string& what, const std::string& text, long long minimum, long long maximum) {
  std::string digits = text;
  bool negative = false;
  if (!digits.empty() && digits[0] == '-') {
    negative = true;
    digits.erase(0, 1);
  }
  int base = 10;
  // The prefix is taken only when digits follow it: "0x401" reads as 1025, while a bare "0x" stays
  // decimal and then fails because parsing stops at the 'x'.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  }
  unsigned long long magnitude = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, magnitude, base);
  // The explicit sign checks refuse a second sign such as "--5" or "-+5", and empty text such as
  // "-" alone.
  if (digits.empty() || digits[0] == '-' || digits[0] == '+' || ec == std::errc::invalid_argument || ptr != end)
    throw ScriptError(what + " must be a whole number, not '" + text + "'");
  const std::string range = " (" + std::to_string(minimum) + " to " + std::to_string(maximum) + ")";
  // Compared as magnitudes, so no value outside long long is ever formed.
  const bool inRange =
      ec == std::errc() && (negative ? (minimum < 0 && magnitude <= 0ULL - static_cast<unsigned long long>(minimum))
                                     : (maximum >= 0 && magnitude <= static_cast<unsigned long long>(maximum)));
  if (!inRange) throw ScriptError(what + " is out of range" + range + ": '" + text + "'");
  // Negating in unsigned arithmetic and converting back yields the negative value, even for
  // LLONG_MIN, whose magnitude has no positive long long.
  const long long value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
  if (value < minimum || value > maximum) throw ScriptError(what + " is out of range" + range + ": '" + text + "'");
  return value;
}

double ParsePositiveNumber(const std::string& what, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // This from_chars overload reads fixed or exponent form ("2.5", "1e3") with no leading '+'.
  // "inf" and "nan" parse but are refused below, and !(value > 0) also refuses NaN, zero and
  // negatives.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || !(value > 0))
    throw ScriptError(what + " must be a number above 0, not '" + text + "'");
  return value;
}

}  // namespace kxhost::app
