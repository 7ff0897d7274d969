/*
 * Builds one table of twenty entries, one per action field of the command context, each holding a
 * display name and create and destroy functions that ActionSlot generates for that field.
 * CreateActions walks the table in order and constructs every action with the context as its
 * services. DestroyActions walks it in the same order, deleting each action and nulling its field.
 * KxActionRegistry hands out the same table with its count, and the static_assert ties the table's
 * length to twenty.
 */
#include "KxActionRegistry.h"

#include "KxPluginContext.h"

#include <type_traits>
#include <utility>

// Headers of the actions that exist go here.
#include <KxAlignmentHoriAction.h>
#include <KxAlignmentVertAction.h>
#include <KxAutoGroupAction.h>
#include <KxAutoPagingAction.h>
#include <bleed/KxAutoBleedAction.h>
#include <preflight/KxPreflightAction.h>
#include <KxDuplicateHoriAction.h>
#include <KxDuplicateVertAction.h>
#include <KxGuideLineAction.h>
#include <KxMakeUVAction.h>
#include <KxMakeUpAction.h>
#include <KxMouthAction.h>
#include <KxPreprocessAction.h>
#include <KxReversePagingAction.h>
#include <KxRotateAngleAction.h>
#include <KxSameGroupAction.h>
#include <KxSmartPagingAction.h>
#include <KxSmartProcessAction.h>
#include <KxStandardBorderAction.h>
#include <KxStandardSizeAction.h>

namespace {

namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

// Creates the action into its field as soon as it is built, handing it the
// context as its services; the preflight and auto-bleed actions name
// themselves, the others take the display name.
template <class Action, Action* KxCommandContext::*Field>
struct ActionSlot {
  // Picks the constructor at compile time: (services, name) when the action has one, otherwise
  // (services) alone; an action with neither fails to compile.
  static void Create(KxPluginContext& context, const wchar_t* displayName) {
    // The context converts to its IKxActionServices base here, so the action receives only that
    // interface.
    Actions::IKxActionServices* services = &context;
    if constexpr (std::is_constructible_v<Action, Actions::IKxActionServices*, const wchar_t*>) {
      // Assigns over the field without deleting what it held, so each field is expected to be null
      // here, as DestroyActions leaves it.
      context.*Field = new Action(services, displayName);
    } else {
      (void)displayName;
      context.*Field = new Action(services);
    }
  }
  // The field is nulled before the delete, so a second DestroyActions deletes nothing.
  static void Destroy(KxPluginContext& context) { delete std::exchange(context.*Field, nullptr); }
};

}  // namespace

// One line per action.
#define KX_ACTION(field, Class, name)                                    \
  {                                                                      \
    name, &ActionSlot<Actions::Class, &KxCommandContext::field>::Create, \
        &ActionSlot<Actions::Class, &KxCommandContext::field>::Destroy   \
  }

// The order here is both the creation order and the destruction order; destruction is not
// reversed.
static const KxActionEntry kRegistry[] = {
    KX_ACTION(preprocessAction, KxPreprocessAction, L"预处理"),
    KX_ACTION(smartProcessAction, KxSmartProcessAction, L"智能处理"),
    KX_ACTION(preflightAction, KxPreflightAction, L"印前检查"),
    KX_ACTION(autoGroupAction, KxAutoGroupAction, L"自动群组"),
    KX_ACTION(sameGroupAction, KxSameGroupAction, L"同类群组"),
    KX_ACTION(autoBleedAction, KxAutoBleedAction, L"自动出血"),
    KX_ACTION(guideLineAction, KxGuideLineAction, L"出血线"),
    KX_ACTION(standardSizeAction, KxStandardSizeAction, L"统一尺寸"),
    KX_ACTION(standardBorderAction, KxStandardBorderAction, L"统一标准框"),
    KX_ACTION(duplicateHoriAction, KxDuplicateHoriAction, L"水平复制"),
    KX_ACTION(duplicateVertAction, KxDuplicateVertAction, L"垂直复制"),
    KX_ACTION(alignmentHoriAction, KxAlignmentHoriAction, L"水平对齐"),
    KX_ACTION(alignmentVertAction, KxAlignmentVertAction, L"垂直对齐"),
    KX_ACTION(rotateAngleAction, KxRotateAngleAction, L"对称旋转"),
    KX_ACTION(autoPagingAction, KxAutoPagingAction, L"自动分页"),
    KX_ACTION(smartPagingAction, KxSmartPagingAction, L"智能分页"),
    KX_ACTION(reversePagingAction, KxReversePagingAction, L"拆销分页"),
    KX_ACTION(makeUVAction, KxMakeUVAction, L"UV制作"),
    KX_ACTION(mouthAction, KxMouthAction, L"留咬口"),
    KX_ACTION(makeUpAction, KxMakeUpAction, L"补齐"),
};
// Fails the build if an entry is added or removed without the context's fields changing to match.
static_assert(sizeof kRegistry / sizeof kRegistry[0] == 20, "the context holds twenty actions");

// count may be null; the same static array comes back on every call.
const KxActionEntry* KxActionRegistry(int* count) {
  if (count) *count = static_cast<int>(sizeof kRegistry / sizeof kRegistry[0]);
  return kRegistry;
}

void KxPluginContext::CreateActions() {
  for (const KxActionEntry& entry : kRegistry) {
    // Every entry in this table is filled by KX_ACTION, so the null test matters only for an entry
    // written without a create function.
    if (entry.create) entry.create(*this, entry.displayName);
  }
}

void KxPluginContext::DestroyActions() {
  // Actions are deleted in registry order, the same order in which they were created.
  for (const KxActionEntry& entry : kRegistry) {
    if (entry.destroy) entry.destroy(*this);
  }
}
