#pragma once
// The bound every web transfer keeps: one that receives nothing for a while
// has stalled and ends as a transfer error (CURLE_OPERATION_TIMEDOUT) instead
// of holding its feature for the rest of the session. A slow transfer that
// still moves goes on.
#include <curl/curl.h>

namespace KxI {

// Sets the bound (KxWebSettings::TransferStallSeconds) on the handle: the
// connect phase ends within it, and the transfer ends once it has received
// less than a byte a second for that long.
void KxSetStallBound(CURL* curl);

}  // namespace KxI
