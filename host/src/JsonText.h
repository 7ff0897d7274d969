#pragma once
// Writes JSON with sorted keys and a fixed number format (shortest round-trip
// form, integers without a fraction, -0 as 0), so equal values give equal bytes.
#include <json/value.h>

#include <string>

namespace kxhost::detail {

std::string writeJson(const Json::Value& value, bool pretty);

}  // namespace kxhost::detail
