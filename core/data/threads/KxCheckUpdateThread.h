#pragma once
// Asks the update web API whether a newer package exists and keeps its
// description. Every run ends with exactly one of CheckUpdateSuccess and
// CheckUpdateFailed.
#include "KxIClient.h"
#include "KxIText.h"
#include "KxWorkerThread.h"

#include <QString>

namespace KxUI {
namespace Threads {

class KxCheckUpdateThread : public KxWorkerThread {
  Q_OBJECT

 public:
  explicit KxCheckUpdateThread(QObject* parent);
  ~KxCheckUpdateThread() override;

  // Copies kept; null leaves none. The owner clears all six before a check.
  void SetFileName(const char* text) { FileName.Set(text); }
  void SetLastVersion(const char* text) { LastVersion.Set(text); }
  void SetLastVersionName(const char* text) { LastVersionName.Set(text); }
  void SetPackageUrl(const char* text) { PackageUrl.Set(text); }
  void SetProductCode(const char* text) { ProductCode.Set(text); }
  void SetUpgradeInfo(const char* text) { UpgradeInfo.Set(text); }
  void SetNeedUpgrade(bool value) { NeedUpgrade = value; }

  // Read only after CheckUpdateSuccess (ANSI code page, null when absent).
  bool GetNeedUpgrade() const { return NeedUpgrade; }
  const char* GetFileName() const { return FileName.Get(); }
  const char* GetLastVersion() const { return LastVersion.Get(); }
  const char* GetLastVersionName() const { return LastVersionName.Get(); }
  const char* GetPackageUrl() const { return PackageUrl.Get(); }
  const char* GetProductCode() const { return ProductCode.Get(); }
  const char* GetUpgradeInfo() const { return UpgradeInfo.Get(); }

  // One check: true when the service answered (update or not); a refusal or
  // a transport failure sets message and keeps the flag and the texts.
  bool CheckUpdate(QString* message);

 signals:
  void CheckUpdateSuccess();
  void CheckUpdateFailed(QString message);

 protected:
  void run() override;

 private:
  bool NeedUpgrade = false;
  KxI::KxIText FileName;
  KxI::KxIText LastVersion;
  KxI::KxIText LastVersionName;
  KxI::KxIText PackageUrl;
  KxI::KxIText ProductCode;
  KxI::KxIText UpgradeInfo;
  KxI::KxIClient Client;
};

}  // namespace Threads
}  // namespace KxUI
