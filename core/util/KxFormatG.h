#pragma once
// Numbers in texts the system shows: printf's "%g" (six significant digits,
// shortest form), always with a decimal point, whatever locale the Qt
// application set up.
#include <string>

std::string KxFormatG(double value);
