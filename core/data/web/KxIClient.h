#pragma once
// HTTP client of the print service's web APIs: one POST of a JSON envelope,
// one JSON answer. One client per worker thread; never shared.
#include "KxJsonHook.h"

#include <atomic>
#include <cstddef>
#include <string>

struct curl_slist;

namespace KxI {

class KxIRequest;
class KxIResponse;

class KxIClient {
 public:
  // Answers above this size are cut off: the service's answers are small,
  // and a hostile one must not exhaust memory.
  static constexpr size_t kMaxAnswerBytes = 32u * 1024u * 1024u;

  KxIClient();
  ~KxIClient();
  KxIClient(const KxIClient&) = delete;
  KxIClient& operator=(const KxIClient&) = delete;

  // Posts request to url and lets response read the answer.
  // 0: the answer was parsed and read (or the transfer failed in a way not
  //    told apart: the response is then untouched);
  // 1: the answer is not JSON; 2: the host name cannot be resolved;
  // 3: no connection could be made (also when url is empty: no server is
  //    configured).
  int Post(const char* url, const KxIRequest& request, KxIResponse& response);

  // Why the last Post's transfer failed when it returned 0 with the
  // response untouched (a dropped connection, a cut-off or oversized
  // answer, a stall past KxWebSettings::TransferStallSeconds): libcurl's
  // reason in UTF-8, with the HTTP status when one
  // arrived. Empty when the transfer completed.
  const std::string& TransferError() const { return transferError_; }
  // The HTTP status of the last Post's answer; 0 when none arrived.
  long HttpStatus() const { return httpStatus_; }

  // A flag that, once set, makes a running Post give up at libcurl's next
  // progress report (about once a second at most while waiting). The flag
  // must outlive the client's calls.
  void SetStopFlag(const std::atomic_bool* stop) { stop_ = stop; }

 private:
  KxJsonWriter writer_;
  KxJsonReader reader_;
  curl_slist* headers_ = nullptr;
  const std::atomic_bool* stop_ = nullptr;
  std::string transferError_;
  long httpStatus_ = 0;
};

}  // namespace KxI
