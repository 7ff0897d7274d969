#include "KxStandardSizeAction.h"

#include "KxStandardSizeActionParameter.h"

#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxStandardSizeAction::Run(KxActionParameter& base) {
  auto& parameter = static_cast<KxStandardSizeActionParameter&>(base);
  LogStart();
  kxhost::Document document = parameter.GetDocument();
  document.SetReferencePoint(kxhost::ReferenceTopLeft);
  // Groups are resized as a whole; their members are not visited.
  kxhost::ShapeRange shapes = document.ActivePage().Shapes().All();
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (shape.Type() != kxhost::ShapeGuideline) shape.SetSize(parameter.width, parameter.height);
  }
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
