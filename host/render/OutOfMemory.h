#pragma once
// Running out of memory while drawing becomes HostError(E_OUTOFMEMORY) with
// what could not be had: never a page missing an image, never an exception
// thrown on through Qt, whose painting code is built without exceptions and
// skips its own clean-up when one passes.
#include <QBuffer>

#include <string>

namespace kxhost::render {

// Qt tells an image it could not allocate (a copy or conversion it makes of
// ours) and a stream it could not compress only by a warning, and goes on
// with an empty one. While a watch lives, those warnings from its thread fail
// the call at the next check(); every other message passes on as before.
class QtMemoryWatch {
 public:
  QtMemoryWatch();
  ~QtMemoryWatch();
  QtMemoryWatch(const QtMemoryWatch&) = delete;
  QtMemoryWatch& operator=(const QtMemoryWatch&) = delete;

  // Throws HostError(E_OUTOFMEMORY) if Qt told of memory it could not have
  // since the watch began; `where` names what was being drawn ("page 2").
  void check(const std::wstring& where) const;
  // Drops every message of this thread from now on: a drawing that is given
  // up has its reason already, and what Qt says of the rest is beside it.
  void quiet() { quiet_ = true; }

  // Called by the message handler for this thread's messages.
  bool take(const QString& message);

 private:
  QtMemoryWatch* outer_;
  bool quiet_ = false;
  std::wstring failure_;
};

// The bytes of a paint device or image writer, held in memory. Growth that
// cannot be allocated fails the write (Qt's writers go on or stop, and say
// nothing) and is remembered, instead of being thrown through Qt.
class MemoryOutput : public QBuffer {
 public:
  bool outOfMemory() const { return outOfMemory_; }
  // Throws HostError(E_OUTOFMEMORY) if a write found no memory; `what` names
  // the bytes ("the PDF").
  void check(const std::wstring& what) const;

 protected:
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool outOfMemory_ = false;
};

// Whether `bytes` more memory can be had now: a mapping of that size is
// made and given back untouched. Asked before Qt allocates in code that
// cannot fail cleanly, so the call fails with its reason first.
bool MemoryAvailable(double bytes);

// In a catch block: rethrows the exception being handled, a std::bad_alloc
// as HostError(E_OUTOFMEMORY) saying it had no memory to `doing`
// ("draw page 2").
[[noreturn]] void RethrowToldOutOfMemory(const std::wstring& doing);

}  // namespace kxhost::render
