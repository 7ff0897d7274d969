#pragma once
// A text shape's text.
#include "Fwd.h"

namespace kxhost {

class Text : public Object {
 public:
  using Object::Object;
  kxhost::TextStory Story() const;
};

class TextStory : public Object {
 public:
  using Object::Object;
  std::wstring Text() const;
  void SetText(const std::wstring& text) const;  // the frame does not change
};

}  // namespace kxhost
