// Times calls on one page and one of its layers in a document of N pages,
// for the benchmark: a call costs what it touches, so the time must not grow
// with the page count (the job sheet adds a page per craft, then works on each).
// usage: kxpagecalls PAGES ROUNDS
// Prints the best of five runs of ROUNDS rounds, in seconds.
#include <standin/Host.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long Count(const char* text, long least) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end && *end == '\0' && value >= least ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const long pages = argc == 3 ? Count(argv[1], 1) : -1, rounds = argc == 3 ? Count(argv[2], 1) : -1;
  if (pages < 0 || rounds < 0) {
    std::fprintf(stderr, "usage: kxpagecalls PAGES ROUNDS\n");
    return 2;
  }
  standin::Host host;
  host.journal().setRecording(false);  // a session keeps none either
  kxhost::Document doc = host.openJson(R"({"format": "kx-standin-document", "version": 1})");
  if (pages > 1) doc.AddPages(static_cast<LONG>(pages - 1));
  const kxhost::Page last = doc.Pages().Item(static_cast<LONG>(pages));
  const kxhost::Layer layer = last.Layers().Item(2);
  using Clock = std::chrono::steady_clock;
  Clock::duration best = Clock::duration::max();
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < rounds; ++i) {
      if (last.Index() != pages || layer.Shapes().Count() != 0 || layer.Index() != 2) {
        std::fprintf(stderr, "kxpagecalls: the document answered wrongly\n");
        return 1;
      }
      last.SetName(L"加工单");
      layer.SetName(layer.Name());
      layer.Activate();
    }
    best = std::min(best, Clock::now() - start);
  }
  std::printf("%.6f\n", std::chrono::duration<double>(best).count());
  return 0;
}
