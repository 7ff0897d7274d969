#pragma once
// Runs the preflight window's check or repair through the runner it is
// handed, warning through its logger of a list it cannot copy. Despite
// its base, the work runs at once on the calling (UI) thread: the host's
// object model lives there. Start returns when the work and its signal are over.
#include <QString>
#include <QThread>

#include <memory>

class IKxLogger;
class IKxPreflightRunner;
class KxPreflightReport;

namespace KxUI {
namespace Threads {

class KxPreflightThread : public QThread {
  Q_OBJECT

 public:
  // Neither is owned; either may be null (nothing is run or logged).
  KxPreflightThread(IKxPreflightRunner* runner, IKxLogger* logger, QObject* parent);
  ~KxPreflightThread() override;

  // redetect: check the page again; otherwise repair a copy of fixList (may be null).
  // Ignored while the object reports itself running.
  void Start(bool redetect, QString page, KxPreflightReport* fixList);

  bool IsRedetect() const { return mode; }
  const KxPreflightReport* GetFixList() const { return fixList.get(); }

 signals:
  void RedetectSuccess();
  void RedetectFailed(QString message);
  void FixSuccess();
  void FixFailed(QString message);

 protected:
  void run() override;

 private:
  IKxPreflightRunner* runner;
  IKxLogger* logger;
  bool mode = true;
  std::unique_ptr<KxPreflightReport> fixList;
  // The list could not be copied (a listed shape was deleted): nothing is repaired.
  bool fixListLost = false;
  QString page;
};

}  // namespace Threads
}  // namespace KxUI
