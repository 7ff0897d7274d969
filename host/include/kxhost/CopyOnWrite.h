#pragma once
// A value that copies share until one of them changes it. Shapes, their
// copies and the undo history's images of them share their fills, outlines,
// texts and bitmaps this way, so a copy costs what differs.
#include <memory>
#include <utility>

namespace kxhost::model {

template <class T>
class CopyOnWrite {
 public:
  CopyOnWrite() = default;
  CopyOnWrite(T value) : p_(std::make_shared<T>(std::move(value))) {}  // NOLINT: a value converts

  const T& operator*() const { return p_ ? *p_ : fallback(); }
  const T* operator->() const { return &**this; }
  // The value, to be changed: a shared one is copied first.
  T& edit() {
    if (!p_)
      p_ = std::make_shared<T>();
    else if (p_.use_count() > 1)
      p_ = std::make_shared<T>(*p_);
    return *p_;
  }

 private:
  // Unset means the default value, which nothing needs to hold.
  static const T& fallback() {
    static const T value{};
    return value;
  }
  std::shared_ptr<T> p_;
};

}  // namespace kxhost::model
