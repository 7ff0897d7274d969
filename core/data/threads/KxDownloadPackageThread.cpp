#include "KxDownloadPackageThread.h"

#include "KxOwnFolder.h"
#include "KxPlainFileName.h"
#include "KxTextCompare.h"
#include "KxTransferStall.h"
#include "KxWebText.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <shlobj.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace KxUI {
namespace Threads {
namespace {

const char* const kFolderFailed = "下载安装包失败, 原因无法创建临时目录.";
const char* const kFileFailed = "下载安装包失败, 保存本地文件失败.";
const char* const kHostNotResolved = "下载安装包失败, 无法解析远程服务器域名.";
const char* const kNoConnection = "下载安装包失败, 无法连接远程服务器.";
const char* const kUnknownReason = "下载安装包失败, 未知原因 %0.";

// The open package file and what has gone into it.
struct PackageSink {
  std::FILE* file = nullptr;
  std::int64_t written = 0;
  std::int64_t limit = 0;
  bool tooLarge = false;
  char head[2] = {};  // the file's first bytes, where its header is
};

size_t WriteBlock(char* data, size_t size, size_t count, void* userData) {
  auto* sink = static_cast<PackageSink*>(userData);
  const size_t bytes = size * count;
  // Without an announced length the size is only known as it arrives.
  if (static_cast<std::int64_t>(bytes) > sink->limit - sink->written) {
    sink->tooLarge = true;
    return 0;
  }
  for (size_t i = 0; i < bytes && sink->written + static_cast<std::int64_t>(i) < 2; ++i)
    sink->head[sink->written + static_cast<std::int64_t>(i)] = data[i];
  const size_t done = std::fwrite(data, 1, bytes, sink->file);
  sink->written += static_cast<std::int64_t>(done);
  return done;
}

// The body's end was shown by the protocol: the announced length arrived in
// full, or the chunked encoding's last chunk (libcurl fails a chunked body
// cut short), or a framed protocol's stream end. A body ended only by the
// connection closing may be cut anywhere.
bool ArrivedWhole(CURL* curl, const PackageSink& sink) {
  curl_off_t announced = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced >= 0) return announced == sink.written;
  long version = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_VERSION, &version);
  if (version == CURL_HTTP_VERSION_2_0 || version == CURL_HTTP_VERSION_3) return true;
  curl_header* encoding = nullptr;
  if (curl_easy_header(curl, "Transfer-Encoding", 0, CURLH_HEADER, -1, &encoding) != CURLHE_OK || !encoding)
    return false;
  // Chunked is the last of the codings when it is there at all.
  std::string value = encoding->value;
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
  const std::string chunked = "chunked";
  return value.size() >= chunked.size() &&
         EqualsIgnoringAsciiCase(value.substr(value.size() - chunked.size()), chunked);
}

// A package is a 2xx answer whose body arrived whole and is an executable;
// anything else (a redirect's page, an error page, a short or empty body, a
// page sent as 200) is the transfer error it amounts to.
CURLcode CheckAnswer(CURL* curl, CURLcode result, const PackageSink& sink) {
  if (sink.tooLarge) return CURLE_FILESIZE_EXCEEDED;
  if (result != CURLE_OK) return result;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return CURLE_HTTP_RETURNED_ERROR;
  if (sink.written == 0 || !ArrivedWhole(curl, sink)) return CURLE_PARTIAL_FILE;
  if (sink.written < 2 || std::memcmp(sink.head, "MZ", 2) != 0) return CURLE_WEIRD_SERVER_REPLY;
  return CURLE_OK;
}

int OnTransferProgress(void* userData, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* thread = static_cast<KxDownloadPackageThread*>(userData);
  if (thread->ShouldStop()) return 1;
  thread->ReportProgress(static_cast<double>(total), static_cast<double>(received));
  return 0;
}

// Per-user application data; empty when it cannot be resolved.
fs::path UserAppData() {
  char folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, folder)) || !folder[0]) return fs::path();
  return fs::path(folder);
}

// An open descriptor, closed when the download ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

QString Message(const char* text) { return QString::fromUtf8(text); }

}  // namespace

KxDownloadPackageThread::KxDownloadPackageThread(QObject* parent) : KxWorkerThread(parent) {
  Headers = curl_slist_append(Headers, "User-Agent: KxC Updater");
  Headers = curl_slist_append(Headers, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  Headers = curl_slist_append(Headers, "Accept-Language: zh-CN,zh;q=0.8,en-US;q=0.5,en;q=0.3");
}

KxDownloadPackageThread::~KxDownloadPackageThread() {
  Stop();
  curl_slist_free_all(Headers);
}

void KxDownloadPackageThread::run() {
  QString message;
  bool success = false;
  try {
    success = DownloadPackage(&message);
  } catch (...) {
    success = false;
    message.clear();
  }
  if (success)
    emit DownloadPackageSuccess();
  else
    emit DownloadPackageFailed(message);
}

bool KxDownloadPackageThread::IsPlainName(const char* name) { return name && KxIsPlainFileName(name); }

bool KxDownloadPackageThread::DownloadPackage(QString* message) {
  // The folder and file names come from the server: check them before the
  // disk is touched.
  if (!IsPlainName(ProductCode.Get())) {
    *message = Message(kFolderFailed);
    return false;
  }
  if (!IsPlainName(FileName.Get())) {
    *message = Message(kFileFailed);
    return false;
  }
  if (!PackageUrl.Get() || !*PackageUrl.Get()) {
    *message = NetworkErrorMessage(kUnknownReason, CURLE_URL_MALFORMAT);
    return false;
  }

  const fs::path appData = UserAppData();
  if (appData.empty()) {
    *message = Message(kFolderFailed);
    return false;
  }
  // "RaDiza" is the vendor's folder and may be anywhere; "Updates" and the
  // product's folder are the plug-in's own, emptied on every download: a
  // link at either is removed, never followed into someone's folder.
  const fs::path vendor = appData / "RaDiza";
  std::error_code error;
  fs::create_directories(vendor, error);
  const Descriptor vendorFolder{::open(vendor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  const Descriptor updates{KxOpenOwnFolder(vendorFolder.fd, "Updates")};
  const Descriptor product{KxOpenOwnFolder(updates.fd, ProductCode.Get())};
  const int folder = product.fd;
  if (folder < 0) {
    *message = Message(kFolderFailed);
    return false;
  }
  KxRemoveFilesIn(folder);
  const fs::path package = vendor / "Updates" / ProductCode.Get() / FileName.Get();

  CURL* curl = curl_easy_init();
  if (!curl) return false;
  PackageSink sink;
  sink.limit = MaxPackageBytes;
  // The package streams into the plug-in's own folder, emptied just above:
  // made exclusively, so no link is followed and only our own partial file
  // is ever removed; there is no old file to keep.
  const int file = ::openat(folder, FileName.Get(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  sink.file = file < 0 ? nullptr : ::fdopen(file, "wb");
  if (!sink.file) {
    if (file >= 0) {
      ::close(file);
      ::unlinkat(folder, FileName.Get(), 0);
    }
    curl_easy_cleanup(curl);
    *message = Message(kFileFailed);
    return false;
  }

  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, Headers);
  curl_easy_setopt(curl, CURLOPT_URL, PackageUrl.Get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBlock);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxPackageBytes));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnTransferProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // An error page is not a package; only web protocols, whatever the
  // address says.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  KxI::KxSetStallBound(curl);

  const CURLcode result = CheckAnswer(curl, curl_easy_perform(curl), sink);
  curl_easy_cleanup(curl);
  const bool closed = std::fclose(sink.file) == 0;

  if (result == CURLE_OK && closed) {
    LocalPath.Set(package.c_str());
    return true;
  }
  ::unlinkat(folder, FileName.Get(), 0);
  if (result == CURLE_COULDNT_RESOLVE_HOST)
    *message = Message(kHostNotResolved);
  else if (result == CURLE_COULDNT_CONNECT)
    *message = Message(kNoConnection);
  else
    *message = NetworkErrorMessage(kUnknownReason, result == CURLE_OK ? CURLE_WRITE_ERROR : result);
  return false;
}

}  // namespace Threads
}  // namespace KxUI
