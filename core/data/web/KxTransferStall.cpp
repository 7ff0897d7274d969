/*
 * Puts the configured stall seconds on a libcurl handle, as the connect timeout and as a
 * one-byte-per-second low-speed window.
 */
#include "KxTransferStall.h"

#include "KxWebSettings.h"

namespace KxI {

void KxSetStallBound(CURL* curl) {
  const long seconds = KxWebSettings::TransferStallSeconds();
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
}

}  // namespace KxI
