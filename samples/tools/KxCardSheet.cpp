// Writes an imposed sheet of business cards for the benchmark: one page of
// N cards in a grid, each card a group of a background rectangle, a logo
// curve and a text, in the stand-in host's document format.
// usage: kxcardsheet CARDS PATH
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr double kCardWidth = 90, kCardHeight = 54, kGap = 6, kMargin = 10;

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", v);
  return buffer;
}

std::string Card(int index, double x, double y) {
  const std::string l = Number(x), b = Number(y), r = Number(x + kCardWidth), t = Number(y + kCardHeight);
  // A logo: a closed seven-point star of line segments in the card's top-left corner.
  std::string logo;
  const double cx = x + 14, cy = y + kCardHeight - 14;
  for (int k = 0; k < 14; ++k) {
    const double radius = k % 2 ? 4.0 : 9.0, angle = M_PI / 2 + k * M_PI / 7;
    logo += std::string(k ? ", " : "") + "[" + Number(cx + radius * std::cos(angle)) + ", " +
            Number(cy + radius * std::sin(angle)) + "]";
  }
  return "{\"type\": 7, \"name\": \"card " + std::to_string(index + 1) + "\", \"members\": [\n" +
         "  {\"type\": 6, \"frame\": [" + Number(x + 30) + ", " + Number(y + 8) + ", " + Number(x + 86) + ", " +
         Number(y + 20) + "], \"text\": {\"string\": \"星河印务 No. " + std::to_string(index + 1) +
         "\", \"font\": \"Noto Sans CJK SC\", \"size\": 9}},\n" +
         "  {\"type\": 3, \"paths\": [{\"closed\": true, \"pts\": [" + logo +
         "]}], \"fill\": {\"uniform\": {\"cmyk\": [0, 60, 100, 0]}}, \"outline\": {\"type\": 0}},\n" +
         "  {\"type\": 1, \"box\": [" + l + ", " + b + ", " + r + ", " + t +
         "], \"fill\": {\"uniform\": {\"cmyk\": [5, 0, 10, 0]}}, \"outline\": {\"type\": 0}}]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kxcardsheet CARDS PATH" << std::endl;
    return 2;
  }
  const long cards = std::strtol(argv[1], nullptr, 10);
  if (cards < 1 || cards > 1000000) {
    std::cerr << "kxcardsheet: CARDS must be 1 to 1000000" << std::endl;
    return 2;
  }
  // As square a grid as the count allows.
  const long columns = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(cards))));
  const long rows = (cards + columns - 1) / columns;
  const double width = 2 * kMargin + columns * kCardWidth + (columns - 1) * kGap;
  const double height = 2 * kMargin + rows * kCardHeight + (rows - 1) * kGap;

  std::ofstream out(argv[2], std::ios::binary);
  out << "{\"format\": \"kx-standin-document\", \"version\": 1, \"name\": \"sheet-" << cards << ".cdr\",\n"
      << "\"pages\": [{\"name\": \"拼版\", \"size\": [" << Number(width) << ", " << Number(height)
      << "], \"layers\": [{\"kind\": \"guides\", \"name\": \"辅助线\"}, {\"name\": \"图层 1\", \"shapes\": [\n";
  for (long i = 0; i < cards; ++i) {
    const double x = kMargin + (i % columns) * (kCardWidth + kGap);
    const double y = height - kMargin - kCardHeight - (i / columns) * (kCardHeight + kGap);
    out << (i ? ",\n" : "") << Card(static_cast<int>(i), x, y);
  }
  out << "]}]}]}\n";
  if (!out) {
    std::cerr << "kxcardsheet: cannot write " << argv[2] << std::endl;
    return 1;
  }
  return 0;
}
