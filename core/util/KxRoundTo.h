#pragma once

// Rounds to the given number of decimal places, halves away from zero; a
// count of 0 or less rounds to a whole number.
double RoundTo(double value, int decimals);
