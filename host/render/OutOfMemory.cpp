/*
 * A process-wide Qt message handler, put in place once, hands each message to the innermost
 * QtMemoryWatch of the calling thread. Watches nest through a thread-local pointer that each
 * constructor pushes and each destructor pops, so a thread must destroy them in reverse order of
 * creation. Messages no watch takes go to the handler that was in place before. MemoryOutput turns
 * a bad_alloc in a buffer write into a failed write plus a remembered flag.
 */
#include "OutOfMemory.h"

#include "kxhost/Iids.h"

#include <QtGlobal>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <new>

namespace kxhost::render {
namespace {

// The innermost watch on this thread, or null when there is none.
thread_local QtMemoryWatch* current = nullptr;
// This is atomic because other threads' messages may read it while the installation stores it.
std::atomic<QtMessageHandler> previous{nullptr};

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (current && current->take(message)) return;
  if (const QtMessageHandler next = previous.load()) {
    next(type, context, message);
  } else {  // a message of another thread while the handler was being put in place
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + '\n'), stderr);
  }
}

// Put in place once and left: with no watch in a thread it only passes
// messages on, and one put in place after it keeps working.
void InstallHandler() {
  // A function-local static is initialised once, even when threads race to construct watches.
  static const bool installed = [] {
    previous.store(qInstallMessageHandler(Handle));
    return true;
  }();
  (void)installed;
}

}  // namespace

QtMemoryWatch::QtMemoryWatch() : outer_(current) {
  InstallHandler();
  current = this;
}

QtMemoryWatch::~QtMemoryWatch() { current = outer_; }

bool QtMemoryWatch::take(const QString& message) {
  if (quiet_) return true;
  if (message == QLatin1String("QImage: out of memory, returning null image")) {
    // Only the first failure's wording is kept, but later warnings are still swallowed.
    if (failure_.empty()) failure_ = L"no memory for an image Qt makes to draw ";
    return true;
  }
  if (message.startsWith(QLatin1String("QPdfStream::writeCompressed: Error in"))) {
    if (failure_.empty()) failure_ = L"no memory to compress what Qt writes of ";
    return true;
  }
  return false;
}

void QtMemoryWatch::check(const std::wstring& where) const {
  if (!failure_.empty()) throw kx::HostError(E_OUTOFMEMORY, iid::Document, failure_ + where);
}

void MemoryOutput::check(const std::wstring& what) const {
  if (outOfMemory_)
    throw kx::HostError(E_OUTOFMEMORY, iid::Document,
                        L"no memory to hold " + what + L" past its first " + std::to_wstring(size()) + L" bytes");
}

qint64 MemoryOutput::writeData(const char* data, qint64 size) {
  // After one failure every later write fails too, so the held bytes never skip a lost piece.
  if (outOfMemory_) return -1;
  try {
    return QBuffer::writeData(data, size);
  } catch (const std::bad_alloc&) {
    outOfMemory_ = true;
    return -1;
  }
}

bool MemoryAvailable(double bytes) {
  // The negated comparison also rejects NaN.
  if (!(bytes < static_cast<double>(PTRDIFF_MAX))) return false;
  // The cast truncates fractions, and anything below one byte probes a single byte.
  const size_t size = std::max<size_t>(1, static_cast<size_t>(bytes));
  void* const probe = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return false;
  ::munmap(probe, size);
  return true;
}

void RethrowToldOutOfMemory(const std::wstring& doing) {
  try {
    // This must be called inside a catch block; any exception other than std::bad_alloc propagates
    // unchanged.
    throw;
  } catch (const std::bad_alloc&) {
    throw kx::HostError(E_OUTOFMEMORY, iid::Document, L"no memory to " + doing);
  }
}

}  // namespace kxhost::render
