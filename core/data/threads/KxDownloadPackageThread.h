#pragma once
// Downloads the update package by a plain HTTP GET into
// <per-user application data>/RaDiza/Updates/<product code>/<file name>,
// reporting progress. Every run ends with exactly one of
// DownloadPackageSuccess and DownloadPackageFailed.
#include "KxIText.h"
#include "KxWorkerThread.h"

#include <QString>

#include <cstdint>

struct curl_slist;

namespace KxUI {
namespace Threads {

class KxDownloadPackageThread : public KxWorkerThread {
  Q_OBJECT

 public:
  explicit KxDownloadPackageThread(QObject* parent);
  ~KxDownloadPackageThread() override;

  // Copies kept; null leaves none. Set only while the thread is not running.
  void SetFileName(const char* text) { FileName.Set(text); }
  void SetProductCode(const char* text) { ProductCode.Set(text); }
  void SetPackageUrl(const char* text) { PackageUrl.Set(text); }
  void SetLocalPath(const char* text) { LocalPath.Set(text); }

  const char* GetFileName() const { return FileName.Get(); }
  const char* GetProductCode() const { return ProductCode.Get(); }
  const char* GetPackageUrl() const { return PackageUrl.Get(); }
  // The saved package; read only after DownloadPackageSuccess.
  const char* GetLocalPath() const { return LocalPath.Get(); }

  // One download: true when the package is saved. Any failure leaves no
  // package file behind and sets message.
  bool DownloadPackage(QString* message);

  // A name the server gives for a folder or a file is taken only when it is
  // one plain file name (KxIsPlainFileName).
  static bool IsPlainName(const char* name);

  // A package is refused when it announces or grows past this size: the
  // packages are tens of megabytes, and a hostile answer must not fill the disk.
  static constexpr std::int64_t kMaxPackageBytes = 512LL * 1024 * 1024;
  // The limit of this thread's downloads (tests use a small one).
  void SetMaxPackageBytes(std::int64_t bytes) { MaxPackageBytes = bytes; }

  // Reported by the transfer (the total 0 while unknown); public so that
  // the transfer's C callback can emit it.
  void ReportProgress(double totalSize, double downloadSize) { emit DownloadPackageProgress(totalSize, downloadSize); }
  bool ShouldStop() const { return IsStopRequested(); }

 signals:
  void DownloadPackageSuccess();
  void DownloadPackageProgress(double totalSize, double downloadSize);
  void DownloadPackageFailed(QString message);

 protected:
  void run() override;

 private:
  KxI::KxIText FileName;
  KxI::KxIText ProductCode;
  KxI::KxIText PackageUrl;
  KxI::KxIText LocalPath;
  curl_slist* Headers = nullptr;
  std::int64_t MaxPackageBytes = kMaxPackageBytes;
};

}  // namespace Threads
}  // namespace KxUI
