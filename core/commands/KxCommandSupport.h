#pragma once
// The pattern every command handler follows: gates, the docker's values,
// the active document and the result box.
#include <KxActionParameter.h>
#include <kxhost/Document.h>
#include <windows.h>

#include <initializer_list>

class IKxFrameServices;
class KxCommandContext;

namespace KxCommands {

// The context when it runs with its UI facade, or null (after shut-down has
// begun, or before the facade exists).
KxCommandContext* ReadyContext(KxCommandContext& context);

// The update gate (a newer version opens the update dialog) and the login
// gate (without a user the login dialog must log one in). False: refused.
bool PassUpdateGate(KxCommandContext& context);
bool PassLoginGate(KxCommandContext& context);
bool PassGates(KxCommandContext& context);

// Every value is exactly -1: the request carries no values.
bool AllUnset(std::initializer_list<double> values);

// Asks a shown docker for its panel values with the request code; it
// answers inside this call with its value frame. A frame that arrives while
// the same request is still open is not asked about again.
// Returns false when such a request is already open.
bool RequestDockerValues(IKxFrameServices& context, UINT code, WPARAM wParam, LPARAM lParam);

// Sends the docker (when shown and found) a "FinalSize" frame.
void SendFinalSize(IKxFrameServices& context, double finalWidth, double finalHeight);

// The application's active document, or null.
kxhost::Document ActiveDocument(const KxCommandContext& context);

// The display name of a named run, or null for an unnamed one.
template <class Action>
const wchar_t* RunName(const Action* action, bool named) {
  return named ? action->GetName() : nullptr;
}

bool IsCtrlHeld();

// The run's message in a modal box on the host's main window, captioned by
// its kind; nothing unless bit 0 of the status is set. Without warnings,
// a warning is not shown.
void ShowResultBox(const KxCommandContext& context, const ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter& parameter,
                   bool showWarnings = true);

}  // namespace KxCommands
