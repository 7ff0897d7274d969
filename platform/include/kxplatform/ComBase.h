#pragma once
// COM basics: GUIDs, the intrusive counted pointer and the host error
// exception that a failed host call raises.
#include "WinTypes.h"

#include <atomic>
#include <optional>
#include <string>
#include <utility>

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
extern const GUID GUID_NULL;

namespace kx {

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", with or without braces.
std::optional<GUID> ParseGuid(const std::string& text);
// Upper-case, with braces: "{D0E2324B-4DFD-419B-A216-980EC6480334}".
std::string GuidToString(const GUID& guid);
std::wstring GuidToWString(const GUID& guid);

// Base for objects owned through CountedPtr. Starts with no reference.
class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  ULONG AddRef() const { return ++refs_; }
  ULONG Release() const {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  ULONG RefCount() const { return refs_; }

 protected:
  virtual ~RefCounted() = default;

 private:
  mutable std::atomic<ULONG> refs_{0};
};

// Intrusive counted pointer: copying adds a reference, destruction releases one.
// T needs AddRef() and Release().
template <class T>
class CountedPtr {
 public:
  CountedPtr() = default;
  CountedPtr(std::nullptr_t) {}
  explicit CountedPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  CountedPtr(const CountedPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  CountedPtr(CountedPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  CountedPtr(const CountedPtr<U>& o) : p_(o.get()) {
    if (p_) p_->AddRef();
  }
  ~CountedPtr() { reset(); }
  CountedPtr& operator=(CountedPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  // Takes over a reference the caller already holds (no AddRef).
  static CountedPtr Adopt(T* p) {
    CountedPtr r;
    r.p_ = p;
    return r;
  }
  // Hands the reference to the caller (no Release).
  T* Detach() { return std::exchange(p_, nullptr); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const CountedPtr& o) const { return p_ == o.p_; }
  bool operator!=(const CountedPtr& o) const { return p_ != o.p_; }

 private:
  T* p_ = nullptr;
};

// The error a failed host call raises (the role of a COM error exception).
// Deliberately not a std::exception, as the COM error is not one: callers
// catch it by its own type and tell it by its code and texts.
class KX_PLATFORM_API HostError {
 public:
  HostError(HRESULT hr, const IID& iid = GUID_NULL, std::wstring description = {})
      : hr_(hr), iid_(iid), description_(std::move(description)) {}
  HRESULT Error() const { return hr_; }
  const IID& Iid() const { return iid_; }
  // The error's own description, when the failing object gave one (else "").
  const std::wstring& Description() const { return description_; }
  // The system's text for the HRESULT, as FormatMessage would give it.
  std::wstring ErrorMessage() const;

 private:
  HRESULT hr_;
  IID iid_;
  std::wstring description_;
};

// Raises HostError(hr, iid) when hr is a failure.
inline void ThrowIfFailed(HRESULT hr, const IID& iid = GUID_NULL) {
  if (FAILED(hr)) throw HostError(hr, iid);
}

}  // namespace kx
