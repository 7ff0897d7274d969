#pragma once
// "印前检查": checks the pages, layers and shapes of a document with the ten
// preflight items into a report, and repairs what a report lists.
#include "KxPreflightActionParameter.h"

#include <KxBaseAction.h>
#include <preflight/items/KxBasePreflight.h>
#include <preflight/items/KxBitmapPreflight.h>
#include <preflight/items/KxColorPreflight.h>
#include <preflight/items/KxEffectPreflight.h>
#include <preflight/items/KxExtrudeGroupPreflight.h>
#include <preflight/items/KxOLEPreflight.h>
#include <preflight/items/KxOutlinePreflight.h>
#include <preflight/items/KxOverprintPreflight.h>
#include <preflight/items/KxSpecialFillPreflight.h>
#include <preflight/items/KxSpecialShapePreflight.h>
#include <preflight/items/KxTextPreflight.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxContainerEdits;

class KxPreflightAction : public KxBaseAction {
 public:
  explicit KxPreflightAction(IKxActionServices* services);
  ~KxPreflightAction() override;

  void Run(KxActionParameter& parameter) override;

 protected:
  // The walk of a check; the stack holds the containers entered to get here.
  void CheckPage(KxPreflightReport& report, const kxhost::Document& document, const kxhost::Page& page,
                 KxContainerEdits& stack);
  void CheckLayer(KxPreflightReport& report, const kxhost::Document& document, const kxhost::Page& page,
                  const kxhost::Layer& layer, KxContainerEdits& stack);
  void CheckShapeRange(KxPreflightReport& report, const kxhost::Document& document, const kxhost::Page& page,
                       const kxhost::ShapeRange& range, KxContainerEdits& stack);
  void CheckShape(KxPreflightReport& report, const kxhost::Document& document, const kxhost::Page& page,
                  kxhost::Shape shape, KxContainerEdits& stack);
  // Repairs every listed problem of one object, its types ascending.
  void FixObject(KxTrapObject& object);

 private:
  void CheckPages(KxPreflightActionParameter& parameter, const kxhost::Document& document);
  // The item that repairs a problem type, with its bitmap mode and option; null outside 1 to 20.
  Preflights::KxBasePreflight* RepairerOf(int type, int& bitmapMode, int& option);

  // The items share the action's services.
  Preflights::KxSpecialShapePreflight specialShape_{services_, L"特殊效果", L"SpecialShape"};
  Preflights::KxExtrudeGroupPreflight extrudeGroup_{services_, L"立体化", L"ExtrudeGroup"};
  Preflights::KxEffectPreflight effect_{services_, L"滤镜", L"Effect"};
  Preflights::KxOLEPreflight ole_{services_, L"OLE对象", L"OLE"};
  Preflights::KxBitmapPreflight bitmap_{services_, L"位图", L"Bitmap"};
  Preflights::KxOverprintPreflight overprint_{services_, L"叠印", L"Overprint"};
  Preflights::KxColorPreflight color_{services_, L"颜色", L"Color"};
  Preflights::KxOutlinePreflight outline_{services_, L"边框", L"Outline"};
  Preflights::KxSpecialFillPreflight specialFill_{services_, L"特殊填充", L"SpecialFill"};
  Preflights::KxTextPreflight text_{services_, L"文字", L"Text"};

  // The repair option of the current run, for OLE objects and text.
  int option_ = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
