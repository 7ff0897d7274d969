/*
 * Posts one JSON request through a fresh libcurl handle per call and parses the JSON answer into
 * the response. The answer is gathered in memory up to kMaxAnswerBytes. An optional stop flag is
 * polled from the progress callback. Outcomes are mapped to return codes, and the error text and
 * HTTP status are kept for TransferFailureMessage.
 */
#include "KxIClient.h"

#include "KxIRequest.h"
#include "KxIResponse.h"
#include "KxTextConvert.h"
#include "KxTransferStall.h"

#include <curl/curl.h>

#include <string>

namespace KxI {
namespace {

struct Answer {
  std::string body;
  bool tooLarge = false;
};

size_t AppendAnswer(char* data, size_t size, size_t count, void* userData) {
  auto* answer = static_cast<Answer*>(userData);
  const size_t bytes = size * count;
  // Checked before appending. With 10 bytes of room left, a 16-byte chunk appends nothing and ends
  // the transfer.
  if (answer->body.size() + bytes > KxIClient::kMaxAnswerBytes) {
    answer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  answer->body.append(data, bytes);
  return bytes;
}

int CheckStop(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* stop = static_cast<const std::atomic_bool*>(userData);
  // A nonzero return aborts the transfer, which Post reports as a failure returning 0.
  return stop->load() ? 1 : 0;
}

}  // namespace

KxIClient::KxIClient() {
  headers_ = curl_slist_append(headers_, "User-Agent: KxI Client");
  headers_ = curl_slist_append(headers_, "Accept: application/json");
  headers_ = curl_slist_append(headers_, "Content-Type: application/json");
  writer_.converter_ = &AnsiToUtf8;
  reader_.converter_ = &Utf8ToAnsi;
}

KxIClient::~KxIClient() { curl_slist_free_all(headers_); }

int KxIClient::Post(const char* url, const KxIRequest& request, KxIResponse& response) {
  // Reset first so that an earlier call's error is never reported for this one.
  transferError_.clear();
  httpStatus_ = 0;
  if (!url || !*url) return 3;

  CURL* curl = curl_easy_init();
  // Here 0 comes with an empty TransferError and the response untouched.
  if (!curl) return 0;

  Json::Value document;
  request.ToJson(&document);
  const std::string body = writer_.write(document);
  Answer answer;

  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers_);
  curl_easy_setopt(curl, CURLOPT_URL, url);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl does not copy POSTFIELDS; body lives until the function returns, past the perform.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  // Worker threads: no signals. Only web protocols, whatever the address says.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  KxSetStallBound(curl);
  if (stop_) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop_);
    // The progress callback is only called when NOPROGRESS is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  // Starts empty, so a failure without a message falls back to curl_easy_strerror.
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode result = curl_easy_perform(curl);
  // Read before cleanup; stays 0 when no answer arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus_);
  curl_easy_cleanup(curl);

  if (result == CURLE_COULDNT_RESOLVE_HOST) return 2;
  if (result == CURLE_COULDNT_CONNECT) return 3;
  if (result != CURLE_OK) {
    if (answer.tooLarge)
      transferError_ = "应答超过" + std::to_string(kMaxAnswerBytes / (1024u * 1024u)) + " MB的上限";
    else
      transferError_ = *errorText ? errorText : curl_easy_strerror(result);
    // For example, an answer cut off after a 200 ends in " (HTTP 200)".
    if (httpStatus_ > 0) transferError_ += " (HTTP " + std::to_string(httpStatus_) + ")";
    return 0;
  }

  Json::Value parsed;
  // An HTTP error status with a JSON body is still read into the response.
  if (!reader_.parse(answer.body, parsed)) return 1;
  response.FromJson(&parsed);
  return 0;
}

}  // namespace KxI
