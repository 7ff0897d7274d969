#pragma once
// Save options, import options and the document's PDF settings.
#include "Fwd.h"

namespace kxhost {

class SaveOptions : public Object {
 public:
  using Object::Object;
  kxhost::Variant Option(LONG index) const;  // 1..8; option 1 is the file format
  void SetOption(LONG index, const kxhost::Variant& value) const;
};

class ImportOptions : public Object {
 public:
  using Object::Object;
  kxhost::Variant Option(LONG index) const;  // 1..2
  void SetOption(LONG index, const kxhost::Variant& value) const;
  kxhost::ColorContext ColorContext() const;
};

class ColorContext : public Object {
 public:
  using Object::Object;
  std::wstring Text1() const;
  void SetText1(const std::wstring& text) const;
  std::wstring Text2() const;
  void SetText2(const std::wstring& text) const;
};

// The document's one PDF-settings object. Options 2, 3, 4, 5, 44, 51 and 52 hold
// text, the others numbers; the wrong kind raises DISP_E_TYPEMISMATCH.
class PDFSettings : public Object {
 public:
  using Object::Object;
  kxhost::Variant Option(LONG index) const;  // 1..56; never set reads empty
  void SetOption(LONG index, const kxhost::Variant& value) const;
};

}  // namespace kxhost
