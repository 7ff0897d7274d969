#pragma once
// "预处理": brings the active page into the state the other actions expect:
// shapes unlocked, guidelines removed, special layers not printing, one
// active normal layer holding every ordinary shape, no surplus empty layers.
#include "KxBaseAction.h"

#include <kxhost/Shape.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxPreprocessAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  void Run(KxActionParameter& parameter) override;

  // Enters the shape's container, walks its contents and sets the
  // container's flag; nested containers are handled from the inside out.
  void WalkLayerObjects(kxhost::Document document, kxhost::Shape shape);

 private:
  void RemoveGuidelines(const KxActionParameter& parameter);
  kxhost::Layer ChooseTargetLayer(const kxhost::Page& page);
  void DropEmptyLayers(const kxhost::Page& page);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
