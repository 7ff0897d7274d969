/*
 * Runs an httplib server, plain or TLS, on a loopback port chosen by the system, logging every
 * request and answering each one from scripted KxFakeAnswer values. A POST's body is parsed as
 * JSON to pull out the envelope's Method and a content id; the request is recorded, and the next
 * answer is then taken from the queue keyed by method plus id, or else by method alone. A GET's
 * path is looked up among the served files. One shared routine applies the hold, the delay and the
 * framing of whichever answer was chosen. One mutex guards the scripts, the files, the request log
 * and the stopping and released flags, and one condition variable wakes held handlers, pauses and
 * WaitForRequests whenever any of these change.
 */
#include "KxFakePrintService.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <json/reader.h>
#include <json/writer.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kxtest {
namespace {

// Each byte goes through unsigned char, so bytes above 127, such as UTF-8 header values, reach
// tolower without undefined behaviour.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Gives the port in host byte order for IPv4 and IPv6; any other family gives -1, so such sockets
// never match a port pair.
int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// httplib offers no way to close a connection without answering: find the
// server side of this connection among the process's sockets and shut it down.
void ShutDownConnection(int localPort, int remotePort) {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    // The entries "." and ".." parse as 0, so they are skipped along with stdin, stdout and
    // stderr.
    const int fd = std::atoi(entry->d_name);
    if (fd <= 2) continue;
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    // Files, pipes and listening sockets fail one of these two calls, so only connected sockets
    // reach the port comparison.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
      continue;
    // The server side has the request's local port as its own port and the client's port as its
    // peer's. A client socket in this same process has the pair reversed, so it is left open.
    if (PortOf(local) == localPort && PortOf(remote) == remotePort) shutdown(fd, SHUT_RDWR);
  }
  closedir(folder);
}

// A throw-away key and a self-signed certificate for 127.0.0.1: no client
// trusts it, which is what the https tests rely on.
std::pair<X509*, EVP_PKEY*> MakeSelfSignedIdentity() {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* certificate = X509_new();
  if (!key || !certificate) throw std::runtime_error("cannot make the test certificate");
  // X.509 versions are counted from zero: 2 means version 3.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // The certificate is valid from one hour before now until 24 * 3600 seconds after now.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer is the subject itself, and the certificate is signed with its own key over SHA-256.
  X509_set_issuer_name(certificate, name);
  if (X509_sign(certificate, key, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the test certificate");
  return {certificate, key};
}

std::string CompactJson(const ::Json::Value& value) {
  ::Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return ::Json::writeString(builder, value);
}

}  // namespace

KxFakeAnswer KxFakeAnswer::Json(std::string text) {
  // Only the body is set; status 200 and application/json come from the member defaults.
  KxFakeAnswer answer;
  answer.body = std::move(text);
  return answer;
}

KxFakeAnswer KxFakeAnswer::JsonOf(const ::Json::Value& value) { return Json(CompactJson(value)); }

KxFakeAnswer KxFakeAnswer::Envelope(int status, const char* message, const ::Json::Value& content, const char* code) {
  ::Json::Value envelope(::Json::objectValue);
  envelope["Status"] = status;
  if (message) envelope["Message"] = message;
  if (code) envelope["Code"] = code;
  if (!content.isNull()) envelope["Content"] = content;
  return JsonOf(envelope);
}

KxFakeAnswer KxFakeAnswer::Text(int httpStatus, std::string body, std::string contentType) {
  KxFakeAnswer answer;
  answer.status = httpStatus;
  answer.body = std::move(body);
  answer.contentType = std::move(contentType);
  return answer;
}

KxFakeAnswer KxFakeAnswer::Dropped() {
  KxFakeAnswer answer;
  answer.delivery = Delivery::Drop;
  return answer;
}

std::string KxFakeRequest::Header(const std::string& name) const {
  // Stored names were lower-cased by the request recorder, so lower-casing the query makes the
  // lookup ignore case.
  const auto it = headers.find(Lower(name));
  return it == headers.end() ? std::string() : it->second;
}

KxFakePrintService::KxFakePrintService(bool tls) : tls_(tls) {
  if (tls) {
    const auto identity = MakeSelfSignedIdentity();
    // The constructor frees only its own references to the key and certificate once the server has
    // been built from them.
    server_ = std::make_unique<httplib::SSLServer>(identity.first, identity.second);
    X509_free(identity.first);
    EVP_PKEY_free(identity.second);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }

  // Applies a scripted answer in a fixed order: the hold, then the delay, then either a drop or
  // the chosen framing. A false result from AwaitRelease or Pause means the service is stopping,
  // so the handler returns without filling the response.
  auto answer = [this](const httplib::Request& req, httplib::Response& res, KxFakeAnswer scripted) {
    if (scripted.held && !AwaitRelease()) return;
    if (scripted.delayMs > 0 && !Pause(scripted.delayMs)) return;
    if (scripted.delivery == KxFakeAnswer::Delivery::Drop) {
      ShutDownConnection(req.local_port, req.remote_port);
      return;
    }
    res.status = scripted.status;
    for (const auto& [name, value] : scripted.headers) res.set_header(name.c_str(), value.c_str());
    // The body is shared with the content providers below, which httplib calls after this handler
    // has returned.
    const auto body = std::make_shared<std::string>(std::move(scripted.body));
    // A pieceBytes of 0 is raised to 1, so every write moves the offset forward.
    const size_t piece = std::max<size_t>(1, scripted.pieceBytes);
    const int pause = scripted.pieceDelayMs;
    switch (scripted.delivery) {
      case KxFakeAnswer::Delivery::Whole: res.set_content(*body, scripted.contentType.c_str()); break;
      case KxFakeAnswer::Delivery::Pieces:
      case KxFakeAnswer::Delivery::CutOff: {
        // A nonzero announcedBytes replaces the body's size. For example, a 10-byte body announced
        // as 100 bytes is written over offsets 0 to 99, repeating the body.
        const size_t length = scripted.announcedBytes ? scripted.announcedBytes : body->size();
        // For Pieces the limit is the full length, so the early close never happens. For CutOff,
        // the first call at or past cutOffAfter closes the connection.
        const size_t limit = scripted.delivery == KxFakeAnswer::Delivery::CutOff ? scripted.cutOffAfter : length;
        const int localPort = req.local_port;
        const int remotePort = req.remote_port;
        // An empty body becomes one zero byte, so the modulo below never divides by zero.
        if (body->empty()) body->assign(1, '\0');
        res.set_content_provider(length, scripted.contentType.c_str(),
                                 [this, body, piece, pause, limit, localPort, remotePort](size_t offset, size_t length,
                                                                                          httplib::DataSink& sink) {
                                   if (offset >= limit) {
                                     // Close mid-body at once rather than at the keep-alive timeout.
                                     ShutDownConnection(localPort, remotePort);
                                     return false;
                                   }
                                   // Worked example: body "abcd", piece 3, offset 6. Then at is 2
                                   // and count is min(3, …, 2) = 2, so "cd" is written. A piece
                                   // never runs past the body's end, and the next piece starts
                                   // again from "a".
                                   const size_t at = offset % body->size();
                                   const size_t count = std::min({piece, length, limit - offset, body->size() - at});
                                   sink.write(body->data() + at, count);
                                   // Pause returns false while stopping, and a false result makes
                                   // httplib abandon the response.
                                   return Pause(pause);
                                 });
        break;
      }
      case KxFakeAnswer::Delivery::Chunked:
        res.set_chunked_content_provider(scripted.contentType.c_str(), InPieces(body, piece, pause));
        break;
      case KxFakeAnswer::Delivery::Unframed:
        res.set_content_provider(scripted.contentType.c_str(), InPieces(body, piece, pause));
        break;
      // A drop has already returned above, so this case does nothing.
      case KxFakeAnswer::Delivery::Drop: break;
    }
  };

  // If the body is not JSON, json stays null and apiMethod and contentId stay empty.
  auto toRecord = [](const httplib::Request& req) {
    KxFakeRequest request;
    request.httpMethod = req.method;
    request.path = req.path;
    for (const auto& header : req.headers) request.headers.emplace(Lower(header.first), header.second);
    request.body = req.body;
    ::Json::CharReaderBuilder builder;
    std::unique_ptr<::Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    ::Json::Value parsed;
    if (reader->parse(req.body.data(), req.body.data() + req.body.size(), &parsed, &errors)) {
      request.json = parsed;
      if (parsed.isObject() && parsed["Method"].isString()) request.apiMethod = parsed["Method"].asString();
      const ::Json::Value content = parsed.isObject() ? parsed["Content"] : ::Json::Value();
      // The order sets which id wins: a content holding both websiteid and saleproid is recorded
      // under saleproid.
      for (const char* idName : {"saleproid", "saletypeid", "websiteid"}) {
        if (content.isObject() && content[idName].isString()) {
          request.contentId = content[idName].asString();
          break;
        }
      }
    }
    return request;
  };

  server_->Post(".*", [this, answer, toRecord](const httplib::Request& req, httplib::Response& res) {
    KxFakeRequest request = toRecord(req);
    // Both keys are copied out before Record moves the request away.
    const std::string apiMethod = request.apiMethod;
    const std::string contentId = request.contentId;
    // The request is recorded before the answer is chosen, so WaitForRequests sees it even while
    // the answer is held or delayed.
    Record(std::move(request));
    answer(req, res, NextPostAnswer(apiMethod, contentId));
  });
  server_->Get(".*", [this, answer, toRecord](const httplib::Request& req, httplib::Response& res) {
    Record(toRecord(req));
    KxFakeAnswer scripted;
    if (!FindGetAnswer(req.path, &scripted)) scripted = KxFakeAnswer::Text(404, "no such file", "text/plain");
    answer(req, res, std::move(scripted));
  });

  // Port 0 is never returned on success, so a value at or below 0 means the bind failed.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the fake print service cannot bind to 127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  // Waits at most about one second (500 × 2 ms) for the accept loop to start, and then goes on
  // regardless.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

KxFakePrintService::~KxFakePrintService() {
  {
    // stopping_ is set and waiters are woken before stop(), so handlers blocked in a hold or a
    // pause return and do not keep worker threads busy while the listener is joined.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (listener_.joinable()) listener_.join();
  server_.reset();
}

std::string KxFakePrintService::BaseUrl() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void KxFakePrintService::Script(const std::string& apiMethod, KxFakeAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  Queue& queue = scripts_[apiMethod];
  // Without the clear, a served last answer B would stay at the front of [B, C] and be served
  // again before C.
  if (queue.lastServed)  // a repeating answer gives way to new ones
    queue.answers.clear();
  queue.lastServed = false;
  queue.answers.push_back(std::move(answer));
}

void KxFakePrintService::ScriptFor(const std::string& apiMethod, const std::string& contentId, KxFakeAnswer answer) {
  // A line feed never occurs in a method name: the pair is one key.
  Script(apiMethod + "\n" + contentId, std::move(answer));
}

void KxFakePrintService::Serve(const std::string& path, KxFakeAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[path] = std::move(answer);
}

KxFakeAnswer KxFakePrintService::NextPostAnswer(const std::string& apiMethod, const std::string& contentId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = scripts_.find(apiMethod + "\n" + contentId);
  // An empty id, or an id with no answers of its own, falls back to the method's own queue.
  if (contentId.empty() || it == scripts_.end()) it = scripts_.find(apiMethod);
  if (it == scripts_.end() || it->second.answers.empty())
    return KxFakeAnswer::Text(404, "unscripted method", "text/plain");
  Queue& queue = it->second;
  // The front answer is copied rather than removed while it is the only one left, so it repeats;
  // lastServed marks that it has been served.
  KxFakeAnswer next = queue.answers.front();
  if (queue.answers.size() > 1)
    queue.answers.erase(queue.answers.begin());
  else
    queue.lastServed = true;
  return next;
}

bool KxFakePrintService::FindGetAnswer(const std::string& path, KxFakeAnswer* answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = files_.find(path);
  if (it == files_.end()) return false;
  *answer = it->second;
  return true;
}

void KxFakePrintService::Record(KxFakeRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
  }
  // The notify wakes WaitForRequests so it can count again.
  changed_.notify_all();
}

bool KxFakePrintService::Pause(int ms) {
  if (ms <= 0) return true;
  std::unique_lock<std::mutex> lock(mutex_);
  // The wait uses the condition variable rather than a sleep so the destructor can cut it short.
  // The predicate keeps other notifications, such as a newly recorded request, from ending the
  // pause early.
  changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  return !stopping_;
}

bool KxFakePrintService::AwaitRelease() {
  std::unique_lock<std::mutex> lock(mutex_);
  // released_ is never reset, so once Release is called every later held answer passes at once.
  changed_.wait(lock, [this] { return released_ || stopping_; });
  return !stopping_;
}

void KxFakePrintService::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

std::function<bool(size_t offset, httplib::DataSink& sink)> KxFakePrintService::InPieces(
    std::shared_ptr<const std::string> body, size_t piece, int pause) {
  return [this, body, piece, pause](size_t offset, httplib::DataSink& sink) {
    // sink.done() gives chunked framing its last chunk; for unframed answers the body's end is
    // told by the connection closing.
    if (offset >= body->size()) {
      sink.done();
      return true;
    }
    sink.write(body->data() + offset, std::min(piece, body->size() - offset));
    return Pause(pause);
  };
}

std::vector<KxFakeRequest> KxFakePrintService::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy, so callers can read the log without holding the lock.
  return requests_;
}

std::vector<KxFakeRequest> KxFakePrintService::RequestsFor(const std::string& apiMethod) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<KxFakeRequest> matching;
  for (const auto& request : requests_)
    if (request.apiMethod == apiMethod) matching.push_back(request);
  return matching;
}

bool KxFakePrintService::WaitForRequests(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // Counts every logged request, including those that arrived before this call, unless
  // ClearRequests emptied the log. Returns false on timeout.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

void KxFakePrintService::ClearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

}  // namespace kxtest
