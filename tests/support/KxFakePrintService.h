#pragma once
// A fake of the print service's web APIs for tests: an HTTP server on
// 127.0.0.1 (a free port) in the test process, on its own threads. POSTs are
// routed by the envelope's "Method" to scripted answers; GETs by path (the
// update packages). Every request is logged for the test to inspect.
#include "KxPatience.h"

#include <json/value.h>

#include <condition_variable>
#include <functional>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class DataSink;
class Server;
}  // namespace httplib

namespace kxtest {

struct KxFakeAnswer {
  enum class Delivery {
    Whole,     // one response with Content-Length
    Pieces,    // Content-Length, body written pieceBytes at a time
    Chunked,   // chunked transfer encoding, no length known up front
    CutOff,    // Content-Length of the whole body, connection closed after cutOffAfter bytes
    Drop,      // connection closed without any answer
    Unframed,  // neither length nor chunking: the body ends as the connection closes
  };

  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;  // before the answer starts
  bool held = false;  // answers only once the service is released (see Release)
  Delivery delivery = Delivery::Whole;
  size_t pieceBytes = 4096;
  int pieceDelayMs = 0;  // pause after each piece
  size_t cutOffAfter = 0;
  // Pieces: the length announced instead of the body's; the body repeats
  // to fill it (a client is expected to give up long before).
  size_t announcedBytes = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // extra, e.g. Location

  // A JSON answer (200) with exactly this text.
  static KxFakeAnswer Json(std::string text);
  // A JSON answer (200) holding the value, written compactly.
  static KxFakeAnswer JsonOf(const ::Json::Value& value);
  // The service's envelope: "Status", "Message" (omitted when null),
  // "Code" (omitted when null) and "Content" (omitted when null).
  static KxFakeAnswer Envelope(int status, const char* message = nullptr,
                               const ::Json::Value& content = ::Json::Value(), const char* code = nullptr);
  static KxFakeAnswer Text(int httpStatus, std::string body, std::string contentType = "text/html");
  static KxFakeAnswer Dropped();
};

struct KxFakeRequest {
  std::string httpMethod;  // "POST", "GET"
  std::string path;
  std::multimap<std::string, std::string> headers;  // names lower-cased
  std::string body;
  ::Json::Value json;     // the parsed body; null when it is not JSON
  std::string apiMethod;  // the envelope's "Method"; empty when none
  std::string contentId;  // the content's most specific id (see ScriptFor); empty when none

  // The first value of a header (name in any case); empty when absent.
  std::string Header(const std::string& name) const;
};

class KxFakePrintService {
 public:
  // tls: serve https with a self-signed certificate made for this run.
  explicit KxFakePrintService(bool tls = false);
  ~KxFakePrintService();
  KxFakePrintService(const KxFakePrintService&) = delete;
  KxFakePrintService& operator=(const KxFakePrintService&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with tls).
  std::string BaseUrl() const;
  std::string UrlOf(const std::string& path) const { return BaseUrl() + path; }

  // Answers for POSTed envelopes with this "Method", in order; the last one
  // is repeated until new answers are scripted. An unscripted method gets
  // 404 with a plain-text body.
  void Script(const std::string& apiMethod, KxFakeAnswer answer);
  // Answers for this method whose content asks for one id: the content's
  // "saleproid", else "saletypeid", else "websiteid". They come before the
  // method's own answers, which serve every other id.
  void ScriptFor(const std::string& apiMethod, const std::string& contentId, KxFakeAnswer answer);
  // The answer to every GET of path.
  void Serve(const std::string& path, KxFakeAnswer answer);

  std::vector<KxFakeRequest> Requests() const;
  std::vector<KxFakeRequest> RequestsFor(const std::string& apiMethod) const;
  // Waits until at least count requests have arrived.
  bool WaitForRequests(size_t count, int timeoutMs = kPatienceMs) const;
  void ClearRequests();
  // Lets held answers go, those waiting and those to come; until then a
  // held answer waits for as long as the service runs.
  void Release();

 private:
  struct Queue {
    std::vector<KxFakeAnswer> answers;
    bool lastServed = false;
  };
  KxFakeAnswer NextPostAnswer(const std::string& apiMethod, const std::string& contentId);
  bool FindGetAnswer(const std::string& path, KxFakeAnswer* answer);
  void Record(KxFakeRequest request);
  // Sleeps ms unless the service is stopping; false when it is.
  bool Pause(int ms);
  // Waits for Release unless the service is stopping; false when it is.
  bool AwaitRelease();
  // A body sent piece by piece, a pause after each, its end told by the
  // framing the answer uses (chunks, or the connection closing).
  std::function<bool(size_t offset, httplib::DataSink& sink)> InPieces(std::shared_ptr<const std::string> body,
                                                                       size_t piece, int pause);

  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;
  bool tls_ = false;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  bool released_ = false;
  std::map<std::string, Queue> scripts_;
  std::map<std::string, KxFakeAnswer> files_;
  std::vector<KxFakeRequest> requests_;
};

}  // namespace kxtest
