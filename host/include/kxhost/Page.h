#pragma once
// Pages: the live page collection and one page. Page 0 is the master (guides) page.
#include "Fwd.h"

namespace kxhost {

class Pages : public Object {
 public:
  using Object::Object;
  LONG Count() const;                   // the master is not counted
  kxhost::Page Item(LONG index) const;  // 0..Count; 0 is the master page
};

class Page : public Object {
 public:
  using Object::Object;

  std::wstring Name() const;
  void SetName(const std::wstring& name) const;
  LONG Index() const;  // 1..Count; the master is 0
  void Activate() const;
  void Delete() const;

  double SizeWidth() const;
  double SizeHeight() const;
  void SetSize(double width, double height) const;
  double LeftX() const;    // always 0
  double BottomY() const;  // always 0

  kxhost::Shapes Shapes() const;     // live top-level shapes of the page's own layers
  kxhost::Layers Layers() const;     // own layers, in list order
  kxhost::Layers AllLayers() const;  // own layers, then the master's special layers
  kxhost::Layer ActiveLayer() const;
  kxhost::Layer GuidesLayer() const;
  kxhost::Layer DesktopLayer() const;  // the second special layer
  kxhost::Layer GridLayer() const;     // the third special layer
  kxhost::Layer CreateLayer(const std::wstring& name) const;

  kxhost::ShapeRange FindShapes(const std::wstring& name, LONG type, VARIANT_BOOL recursive) const;
  kxhost::Shape FindShape(const std::wstring& name, LONG type, LONG staticId, VARIANT_BOOL recursive) const;
  void SelectShapesFromRectangle(double x1, double y1, double x2, double y2, VARIANT_BOOL touch) const;
  void UnlockAllShapes() const;
};

}  // namespace kxhost
