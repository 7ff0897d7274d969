#include "KxRoundTo.h"

#include <cmath>

double RoundTo(double value, int decimals) {
  double factor = 1.0;
  // Past about 308 places the factor is infinite and stays so: stop there.
  for (int i = 0; i < decimals && std::isfinite(factor); ++i) factor *= 10.0;
  const double scaled = value * factor;
  // A value too large to scale has no places left to round (every double
  // from 2^53 up is whole): it stays as it is rather than turning infinite.
  if (!std::isfinite(scaled)) return value;
  if (scaled > 0) return std::floor(scaled + 0.5) / factor;
  return std::ceil(scaled - 0.5) / factor;
}
