/*
 * Runs a preflight redetect or a fix through the owner and emits the matching signal. Start calls
 * run() itself, so the work runs on the calling thread.
 */
#include "KxPreflightThread.h"

#include <IKxCorelDRAWUI.h>
#include <KxPreflightReport.h>

#include <string>

namespace KxUI {
namespace Threads {

KxPreflightThread::KxPreflightThread(IKxCorelDRAWUI* owner, QObject* parent) : QThread(parent), owner(owner) {}

KxPreflightThread::~KxPreflightThread() = default;

void KxPreflightThread::Start(bool redetect, QString pageText, KxPreflightReport* list) {
  if (isRunning()) return;
  page = pageText;
  mode = redetect;
  fixList.reset();
  fixListLost = false;
  if (list) {
    try {
      // The copy frees the run from the caller's list. A copy that throws marks the list lost, so
      // the fix is skipped but FixSuccess is still emitted.
      fixList = std::make_unique<KxPreflightReport>(*list);
    } catch (...) {
      fixListLost = true;
      if (owner) owner->LogWarn("印前修复: 列表中的物件已不存在, 未修复");
    }
  }
  run();
}

void KxPreflightThread::run() {
  if (mode) {
    if (owner) owner->Preflight(page.toStdWString().c_str());
    emit RedetectSuccess();
    return;
  }
  if (owner && !fixListLost) owner->PreflightFix(fixList.get());
  emit FixSuccess();
}

}  // namespace Threads
}  // namespace KxUI
