#pragma once
// Layers, the layer collection and the import object.
#include "Fwd.h"

namespace kxhost {

class Layers : public Object {
 public:
  using Object::Object;
  LONG Count() const;
  kxhost::Layer Item(LONG index) const;  // 1-based
};

class Layer : public Object {
 public:
  using Object::Object;

  std::wstring Name() const;
  void SetName(const std::wstring& name) const;
  LONG Index() const;  // position in its page's list; 0 for a container's contents

  // Switches A, B and C, stored and undone.
  VARIANT_BOOL Visible() const;
  void SetVisible(VARIANT_BOOL on) const;
  VARIANT_BOOL Printable() const;
  void SetPrintable(VARIANT_BOOL on) const;
  VARIANT_BOOL Editable() const;
  void SetEditable(VARIANT_BOOL on) const;

  VARIANT_BOOL IsSpecial() const;
  VARIANT_BOOL IsGuidesLayer() const;
  VARIANT_BOOL IsDesktopLayer() const;
  VARIANT_BOOL IsGridLayer() const;

  kxhost::Shapes Shapes() const;
  void Activate() const;
  void Delete() const;

  kxhost::Shape CreateRectangle(double x1, double y1, double x2, double y2, double r1 = 0, double r2 = 0, double r3 = 0,
                                double r4 = 0) const;
  kxhost::Shape CreateRectangle2(double x, double y, double width, double height) const;
  kxhost::Shape CreateCurve(const kxhost::Curve& curve) const;
  kxhost::Shape CreateParagraphText(double x1, double y1, double x2, double y2, const std::wstring& text, LONG language,
                                    LONG charset, const std::wstring& font, double size, LONG style1 = 0,
                                    LONG style2 = 0, LONG style3 = 0, LONG style4 = 0) const;
  kxhost::Shape CreateGuideAngle(double x, double y, double angle) const;
  // Reads and checks a file; nothing is placed until Finish().
  kxhost::ImportFilter ImportEx(const std::wstring& path, LONG filter, const kxhost::ImportOptions& options) const;
};

class ImportFilter : public Object {
 public:
  using Object::Object;
  // Adds the file's first-page shapes frontmost on the layer and selects them.
  void Finish() const;
};

}  // namespace kxhost
