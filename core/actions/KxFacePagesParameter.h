#pragma once
// The eight face references that paging and reverse paging share: the four
// face pages and their shape ranges, in the order both records keep them.
#include "KxActionParameter.h"

#include <kxhost/Page.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxFacePagesParameter : public KxActionParameter {
 public:
  using KxActionParameter::KxActionParameter;

  kxhost::Page GetPage() const { return pPage; }
  kxhost::Page GetBackPage() const { return pBackPage; }
  kxhost::ShapeRange GetFrontShapes() const { return pFrontShapes; }
  kxhost::ShapeRange GetBackShapes() const { return pBackShapes; }
  kxhost::Page GetUVPage() const { return pUVPage; }
  kxhost::Page GetUVBackPage() const { return pUVBackPage; }
  kxhost::ShapeRange GetUVFrontShapes() const { return pUVFrontShapes; }
  kxhost::ShapeRange GetUVBackShapes() const { return pUVBackShapes; }
  void SetUVBackShapes(const kxhost::ShapeRange& shapes) { pUVBackShapes = shapes; }

  kxhost::Page pPage;
  kxhost::Page pBackPage;
  kxhost::ShapeRange pFrontShapes;
  kxhost::ShapeRange pBackShapes;
  kxhost::Page pUVPage;
  kxhost::Page pUVBackPage;
  kxhost::ShapeRange pUVFrontShapes;
  kxhost::ShapeRange pUVBackShapes;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
