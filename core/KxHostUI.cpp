/*
 * Sets up the host's workspace and command bars, and manages numbered quick-size plug-in commands
 * that resize the selection to a stored width and height. SetupHostUI and AddQuickSizeCommands
 * register commands 1 to N, where N is the UI's quick-size count, and record the highest number in
 * registeredQuickSizeCommands. The removal functions read that record to decide how many ids to
 * remove. RunQuickSizeCommand switches the active document to millimetres, a centre reference
 * point and editing across layers, resizes the selection, then restores the user's settings.
 */
#include "KxHostUI.h"

#include "KxErrorBoundary.h"
#include "KxPluginContext.h"
#include "KxQuickSizeText.h"

#include <IKxCorelDRAWUI.h>
#include <kxhost/Document.h>
#include <kxhost/Frame.h>
#include <kxhost/ShapeRange.h>

#include <algorithm>
#include <functional>

namespace {

const wchar_t* const kWorkspace = L"Brisken-Tulvane";
const wchar_t* const kCoreBar = L"Tulvane";
const wchar_t* const kQuickSizeBar = L"修改尺寸";
const wchar_t* const kQuickSizeCategory = L"ab489730-8791-45d2-a825-b78bbe0d6a5d";
// Shut-down removes at least these, whatever was registered.
constexpr int kDefaultQuickSizeCount = 6;

// Without a UI the count is 0, so no quick-size command is registered or run.
int QuickSizeCount(const KxPluginContext& context) { return context.ui ? context.ui->GetQuickSizeCount() : 0; }

std::wstring QuickSizeCaption(const KxPluginContext& context, int number) {
  double width = 0.0;
  double height = 0.0;
  // Commands are numbered from 1 but the UI's sizes are indexed from 0, so command 1 reads size 0.
  context.ui->GetQuickSize(width, height, number - 1);
  return KxQuickSizeCaption(width, height);
}

void RegisterQuickSizeCommand(KxPluginContext& context, int number, const std::wstring& caption) {
  context.application.AddPluginCommand(KxQuickSizeCommandId(number), caption, caption);
  // The record keeps the highest number registered: registering 1 to 8 and later 1 to 5 leaves 8.
  context.registeredQuickSizeCommands = std::max(context.registeredQuickSizeCommands, number);
}

// Runs one set-up step; an error ends that step only, silently.
template <class Step>
void EnclosedStep(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

void KxPluginContext::SetupHostUI() {
  // Each step is enclosed on its own, so a missing workspace or bar does not stop the steps after
  // it.
  EnclosedStep([&] {
    kxhost::Workspace workspace = application.Workspaces().Item(kWorkspace);
    if (workspace && workspace.Active() != VARIANT_TRUE) workspace.Activate();
  });
  EnclosedStep([&] {
    kxhost::CommandBar bar = application.CommandBars().Item(kCoreBar);
    if (!bar) return;
    if (bar.Visible() != VARIANT_TRUE) bar.SetVisible(VARIANT_TRUE);
    bar.NoArgCall();
  });
  EnclosedStep([&] {
    kxhost::CommandBar bar = application.CommandBars().Item(kQuickSizeBar);
    if (!bar) return;
    if (bar.Visible() != VARIANT_TRUE) bar.SetVisible(VARIANT_TRUE);
    kxhost::Controls controls = bar.Controls();
    const LONG existing = controls.Count();
    const int count = QuickSizeCount(*this);
    for (int n = 1; n <= count; ++n) {
      const std::wstring caption = QuickSizeCaption(*this, n);
      RegisterQuickSizeCommand(*this, n, caption);
      // Buttons that already exist are re-captioned and new ones are added past them. For example,
      // with 4 buttons and a count of 6, buttons 1 to 4 get new captions and 5 and 6 are added.
      if (n > existing) {
        controls.AddCustomButton(kQuickSizeCategory, KxQuickSizeCommandId(n), n);
      } else {
        kxhost::Control button = controls.Item(n);
        button.SetCaption(caption);
        button.SetSecondText(caption);
      }
    }
  });
}

int RunQuickSizeCommand(const wchar_t* commandId) {
  KxPluginContext* context = KxContext();
  if (!context || !commandId || !context->application) return 0;
  // A result of 0 means the id is not one of the current quick-size commands.
  const int number = KxQuickSizeNumber(commandId, QuickSizeCount(*context));
  if (number == 0) return 0;
  kxhost::Document document = context->application.ActiveDocument();
  if (!document) return 0;

  // All three settings are captured before anything changes, so restore can put back each of them.
  const LONG unit = document.Unit();
  const VARIANT_BOOL acrossLayers = document.EditAcrossLayers();
  const LONG referencePoint = document.ReferencePoint();
  // Puts the user's settings back; after a failed resize each step is tried
  // on its own so one refusal does not keep the others changed.
  auto restore = [&](bool quietly) {
    const std::function<void()> steps[] = {[&] { document.SetUnit(unit); },
                                           [&] { document.SetEditAcrossLayers(acrossLayers); },
                                           [&] { document.SetReferencePoint(referencePoint); }};
    for (const auto& step : steps) {
      // After a successful resize, a failing restore step throws to the caller's guard and the
      // steps after it are skipped.
      if (!quietly) {
        step();
        continue;
      }
      try {
        step();
      } catch (...) {
      }
    }
  };
  try {
    if (unit != kxhost::UnitMillimeter) {
      context->LogDebug("设置当前文档单位为毫米");
      document.SetUnit(kxhost::UnitMillimeter);
    }
    if (referencePoint != kxhost::ReferenceCentre) {
      context->LogDebug("设置当前文档参考点为中心");
      document.SetReferencePoint(kxhost::ReferenceCentre);
    }
    document.SetEditAcrossLayers(VARIANT_TRUE);

    kxhost::ShapeRange selection = document.SelectionRange();
    // With nothing selected, the settings are still changed and restored but nothing is resized.
    if (selection.Count() >= 1) {
      double width = 0.0;
      double height = 0.0;
      context->ui->GetQuickSize(width, height, number - 1);
      selection.SetSizeWidth(width);
      selection.SetSizeHeight(height);
    }
  } catch (...) {
    restore(true);
    // The original error is rethrown after the quiet restore, so the export's guard logs it.
    throw;
  }
  restore(false);
  return 0;
}

int UpdateQuickSizeCommand(const wchar_t* /*commandId*/, VARIANT_BOOL* enabled) {
  if (!enabled) return 0;
  *enabled = VARIANT_FALSE;
  KxPluginContext* context = KxContext();
  if (!context || !context->application) return 0;
  kxhost::Document document = context->application.ActiveDocument();
  if (document && document.SelectionRange().Count() >= 1) *enabled = VARIANT_TRUE;
  return 0;
}

void RemoveQuickSizeCommands() {
  KxPluginContext* context = KxContext();
  if (!context || !context->application) return;
  const int count = QuickSizeCount(*context);
  for (int n = 1; n <= count; ++n) context->application.RemovePluginCommand(KxQuickSizeCommandId(n));
  // The record is cleared only if this pass covered it. Registered 8 with a count now of 5 removes
  // 1 to 5 and keeps 8 for RemoveAllQuickSizeCommands.
  if (count >= context->registeredQuickSizeCommands) context->registeredQuickSizeCommands = 0;
}

void AddQuickSizeCommands() {
  KxPluginContext* context = KxContext();
  if (!context || !context->application) return;
  kxhost::CommandBar bar = context->application.CommandBars().Item(kQuickSizeBar);
  const int count = QuickSizeCount(*context);
  for (int n = 1; n <= count; ++n) {
    const std::wstring caption = QuickSizeCaption(*context, n);
    RegisterQuickSizeCommand(*context, n, caption);
    // Unlike SetupHostUI, this re-captions buttons 1 to N without checking the bar or adding
    // missing buttons.
    kxhost::Control button = bar.Controls().Item(n);
    button.SetCaption(caption);
    button.SetSecondText(caption);
  }
}

void RemoveAllQuickSizeCommands() {
  KxPluginContext* context = KxContext();
  if (!context || !context->application) return;
  // At least six ids are removed: a record of 3 removes 1 to 6, and a record of 9 removes 1 to 9.
  const int count = std::max(kDefaultQuickSizeCount, context->registeredQuickSizeCommands);
  for (int n = 1; n <= count; ++n) context->application.RemovePluginCommand(KxQuickSizeCommandId(n));
  context->registeredQuickSizeCommands = 0;
}
