#include <gdiplus.h>

#include <mutex>
#include <set>

namespace {
std::mutex g_mutex;
std::set<ULONG_PTR> g_tokens;
ULONG_PTR g_nextToken = 1;
}  // namespace

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  // The notification hooks are only handed out when the caller runs its own thread.
  if (input->SuppressBackgroundThread && !output) return InvalidParameter;
  std::lock_guard<std::mutex> lock(g_mutex);
  *token = g_nextToken++;
  g_tokens.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_tokens.erase(token);
}

}  // namespace Gdiplus

namespace kx::test {
int GdiplusLiveTokens() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return static_cast<int>(g_tokens.size());
}
}  // namespace kx::test
