#pragma once
// The value of an option (save, import and PDF options): empty, a number or a text.
#include <string>

namespace kxhost {

class Variant {
 public:
  enum class Kind { Empty, Integer, Real, Text };

  Variant() = default;
  Variant(int v) : kind_(Kind::Integer), integer_(v) {}
  Variant(long v) : kind_(Kind::Integer), integer_(v) {}
  Variant(long long v) : kind_(Kind::Integer), integer_(v) {}
  Variant(double v) : kind_(Kind::Real), real_(v) {}
  Variant(const wchar_t* v) : kind_(Kind::Text), text_(v ? v : L"") {}
  Variant(std::wstring v) : kind_(Kind::Text), text_(std::move(v)) {}

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
  bool isText() const { return kind_ == Kind::Text; }
  long long toInteger() const { return kind_ == Kind::Real ? static_cast<long long>(real_) : integer_; }
  double toReal() const { return kind_ == Kind::Real ? real_ : static_cast<double>(integer_); }
  const std::wstring& text() const { return text_; }
  // Short text for journals: "" for empty, the number, or the text.
  std::wstring describe() const;

  bool operator==(const Variant& o) const {
    return kind_ == o.kind_ && integer_ == o.integer_ && real_ == o.real_ && text_ == o.text_;
  }
  bool operator!=(const Variant& o) const { return !(*this == o); }

 private:
  Kind kind_ = Kind::Empty;
  long long integer_ = 0;
  double real_ = 0;
  std::wstring text_;
};

}  // namespace kxhost
