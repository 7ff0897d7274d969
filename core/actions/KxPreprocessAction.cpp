/*
 * Runs its steps in a fixed order: unlock every shape, delete guidelines through the guide-line
 * action, and stop guides, desktop and grid layers from printing. It then picks and activates a
 * normal target layer, locks the contents of every container while collecting the page's
 * non-guideline shapes, and moves those shapes to the target. Finally it sends guidelines on the
 * target to the guides layer and deletes surplus empty normal layers. Empty layers are dropped
 * last, after the move has taken their shapes.
 */
#include "KxPreprocessAction.h"

#include "KxActionLog.h"
#include "KxContainerEdits.h"
#include "KxGuideLineAction.h"
#include "KxGuideLineActionParameter.h"

#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/PowerClip.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

const wchar_t* const kFallbackLayerName = L"Tulvane";

// This test decides only which layers stop printing. The choice of target and the dropping of
// layers go by the host's IsSpecial flag instead.
bool HasSpecialKind(const kxhost::Layer& layer) {
  return layer.IsGuidesLayer() != VARIANT_FALSE || layer.IsDesktopLayer() != VARIANT_FALSE ||
         layer.IsGridLayer() != VARIANT_FALSE;
}

bool IsSpecial(const kxhost::Layer& layer) { return layer.IsSpecial() != VARIANT_FALSE; }

}  // namespace

void KxPreprocessAction::Run(KxActionParameter& parameter) {
  KxActionLogDebug(Logger(), "开始执行\"预处理\"...");
  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = parameter.GetDocument();
  kxhost::Page page = document.ActivePage();

  page.UnlockAllShapes();
  KxActionLogDebug(Logger(), "解锁页面内全部物件");

  RemoveGuidelines(parameter);

  KxActionLogDebug(Logger(), "开始处理特殊图层...");
  kxhost::Layers allLayers = page.AllLayers();
  for (LONG i = 1; i <= allLayers.Count(); ++i) {
    kxhost::Layer layer = allLayers.Item(i);
    if (HasSpecialKind(layer)) layer.SetPrintable(VARIANT_FALSE);
  }

  kxhost::Layer target = ChooseTargetLayer(page);
  target.Activate();
  LogLine(L"激活图层[" + target.Name() + L"].");

  KxActionLogDebug(Logger(), "开始移动物件到活动图层...");
  kxhost::ShapeRange ordinary = application.CreateShapeRange();
  kxhost::Shapes shapes = page.Shapes();
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (shape.Type() == kxhost::ShapeGuideline) continue;
    // The shape's containers are walked before it joins the range, so their contents are locked by
    // the time the shapes move.
    WalkLayerObjects(document, shape);
    ordinary.Add(shape);
  }
  const LONG found = ordinary.Count();
  LogLine(L"找到" + std::to_wstring(found) + L"个普通物件...");
  // A page with no ordinary shapes skips the move instead of moving an empty range.
  if (found > 0) ordinary.MoveToLayer(target);

  KxActionLogDebug(Logger(), "处理普通图层中的辅助线...");
  kxhost::Shapes targetShapes = target.Shapes();
  kxhost::Layer guidesLayer = page.GuidesLayer();
  // i advances only past kept shapes. Example with A, G, B, where G is a guideline: A moves i to
  // 2; G moves out and B takes position 2; B moves i to 3 and the loop ends.
  for (LONG i = 1; i <= targetShapes.Count();) {
    kxhost::Shape shape = targetShapes.Item(i);
    if (shape.Type() == kxhost::ShapeGuideline) {
      shape.MoveToLayer(guidesLayer);  // the next shape moves up into position i
    } else {
      ++i;
    }
  }

  KxActionLogDebug(Logger(), "删除没有物件的普通图层...");
  DropEmptyLayers(page);

  parameter.status = kxStatusSuccess;
  KxActionLogDebug(Logger(), "\"预处理\"执行完成");
}

void KxPreprocessAction::RemoveGuidelines(const KxActionParameter& parameter) {
  KxGuideLineAction* guideLine = services_ ? services_->GuideLineAction() : nullptr;
  if (!guideLine) return;
  KxGuideLineActionParameter deleteGuides(services_, parameter.GetDocument(), nullptr, 0);
  deleteGuides.mode = KxGuideLineActionParameter::kDelete;
  // Its outcome does not matter: a page without shapes is simply refused.
  guideLine->Execute(deleteGuides, 0);
}

kxhost::Layer KxPreprocessAction::ChooseTargetLayer(const kxhost::Page& page) {
  kxhost::Layer active = page.ActiveLayer();
  // An active normal layer is kept. Otherwise the first non-special layer in page order is used,
  // and only when there is none a new layer named kFallbackLayerName is created.
  if (!IsSpecial(active)) {
    LogLine(L"图层[" + active.Name() + L"], 不是特殊图层.");
    return active;
  }
  LogLine(L"当前图层[" + active.Name() + L"]为特殊图层, 获取页面一个普通图层...");
  kxhost::Layers layers = page.Layers();
  for (LONG i = 1; i <= layers.Count(); ++i) {
    kxhost::Layer layer = layers.Item(i);
    if (IsSpecial(layer)) continue;
    LogLine(L"获取到普通图层[" + layer.Name() + L"].");
    return layer;
  }
  kxhost::Layer created = page.CreateLayer(kFallbackLayerName);
  KxActionLogDebug(Logger(), "页面不存在普通图层, 自动添加图层[Tulvane].");
  return created;
}

void KxPreprocessAction::DropEmptyLayers(const kxhost::Page& page) {
  kxhost::Layers layers = page.Layers();
  kxhost::Layer kept;
  for (LONG i = 1; i <= layers.Count();) {
    kxhost::Layer layer = layers.Item(i);
    if (IsSpecial(layer)) {
      ++i;
    } else if (layer.Shapes().Count() == 0 && kept) {
      layer.Delete();  // the next layer moves up into position i
    } else {
      kept = layer;
      ++i;
    }
  }
  // With no normal layer at all, a fresh one is created and made active so the page still has one.
  if (!kept) {
    kxhost::Layer created = page.CreateLayer(kFallbackLayerName);
    created.Activate();
    KxActionLogDebug(Logger(), "页面不存在普通图层, 自动添加图层[Tulvane]");
  }
}

void KxPreprocessAction::WalkLayerObjects(kxhost::Document document, kxhost::Shape shape) {
  kxhost::PowerClip container = shape.PowerClip();
  if (!container) return;
  {
    KxContainerEdits edit;
    edit.Enter(container);
    kxhost::Shapes contents = document.ActiveLayer().Shapes();
    for (LONG i = 1; i <= contents.Count(); ++i) WalkLayerObjects(document, contents.Item(i));
    edit.LeaveAll();
  }
  // Locking follows the end of the edit scope, so inner containers, locked during the recursion,
  // are done before their outer one.
  if (container.LockContents() == VARIANT_FALSE) container.SetLockContents(VARIANT_TRUE);
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
