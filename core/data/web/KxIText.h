#pragma once
// An owned, nullable narrow text: the model classes keep every text this way,
// so "absent" (null) and "empty" stay different.
#include <cstring>
#include <memory>

namespace KxI {

class KxIText {
 public:
  KxIText() = default;
  explicit KxIText(const char* text) { Set(text); }
  KxIText(const KxIText& other) { Set(other.Get()); }
  KxIText& operator=(const KxIText& other) {
    if (this != &other) Set(other.Get());
    return *this;
  }

  // Frees the old copy and keeps a copy of text; null leaves none.
  void Set(const char* text) {
    if (!text) {
      text_.reset();
      return;
    }
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    text_ = std::move(copy);
  }

  const char* Get() const { return text_.get(); }
  bool IsNull() const { return !text_; }

 private:
  std::unique_ptr<char[]> text_;
};

}  // namespace KxI
