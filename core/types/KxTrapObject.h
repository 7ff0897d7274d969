#pragma once
// One shape of a preflight report with its problems and the containers that
// lead to it.
#include <kxhost/Page.h>
#include <kxhost/PowerClip.h>
#include <kxhost/Shape.h>

#include <string>
#include <vector>

class KxTrapItem;
class KxPreflightReport;

// Containers to enter, outermost first, to reach a shape placed inside others.
using KxContainerStack = std::vector<kxhost::PowerClip>;

class KxTrapObject {
 public:
  // Reads the shape's identifier, then the page's and the shape's names.
  KxTrapObject(const kxhost::Page& page, const kxhost::Shape& shape);
  KxTrapObject(const KxTrapObject&) = delete;
  KxTrapObject& operator=(const KxTrapObject&) = delete;

  int GetId() const { return id_; }
  const wchar_t* GetPageName() const { return pageName_.c_str(); }
  const wchar_t* GetShapeName() const { return shapeName_.c_str(); }
  kxhost::Page GetPage() const { return page_; }
  kxhost::Shape GetShape() const { return shape_; }
  std::vector<KxTrapItem*> GetTrapItems() const { return items_; }
  const KxContainerStack& GetContainers() const { return containers_; }

  // Drops the host references (a shape found deleted): both become null.
  void ReleaseHostObjects();

 private:
  friend class KxPreflightReport;

  kxhost::Shape shape_;
  kxhost::Page page_;
  std::wstring shapeName_;
  std::wstring pageName_;
  int id_;
  std::vector<KxTrapItem*> items_;
  KxContainerStack containers_;
};
