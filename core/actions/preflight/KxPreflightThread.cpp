/*
 * Runs a preflight re-check or repair on the calling thread. Start takes a private copy of the
 * repair list, then calls run directly, so the work finishes before Start returns. run sends one
 * request to the runner and emits the success signal for that mode.
 */
#include "KxPreflightThread.h"

#include "IKxPreflightRunner.h"

#include <IKxLogger.h>
#include <KxPreflightReport.h>

#include <string>

namespace KxUI {
namespace Threads {

KxPreflightThread::KxPreflightThread(IKxPreflightRunner* runner, IKxLogger* logger, QObject* parent)
    : QThread(parent), runner(runner), logger(logger) {}

KxPreflightThread::~KxPreflightThread() = default;

void KxPreflightThread::Start(bool redetect, QString pageText, KxPreflightReport* list) {
  // A second Start while the object reports itself running is dropped without a signal.
  if (isRunning()) return;
  page = pageText;
  mode = redetect;
  // Both are reset on every call, so a repair never reuses the list or the failure of an earlier
  // call.
  fixList.reset();
  fixListLost = false;
  if (list) {
    // Any exception from the copy is caught and counted as a lost list.
    try {
      fixList = std::make_unique<KxPreflightReport>(*list);
    } catch (...) {
      fixListLost = true;
      if (logger) logger->LogWarn("印前修复: 列表中的物件已不存在, 未修复");
    }
  }
  // run is called directly, not through QThread::start, so no new thread is made.
  run();
}

void KxPreflightThread::run() {
  if (mode) {
    if (runner) runner->Preflight(page.toStdWString().c_str());
    emit RedetectSuccess();
    return;
  }
  // FixSuccess is emitted even when the copy failed and nothing was repaired. With no list given,
  // the runner receives null.
  if (runner && !fixListLost) runner->PreflightFix(fixList.get());
  emit FixSuccess();
}

}  // namespace Threads
}  // namespace KxUI
