/*
 * Helpers each command handler calls in turn: the context's readiness, the update and login gates,
 * detecting a request without values, asking the docker for values, sending it a final size,
 * reading the active document and showing the run's result box. The gates call the UI facade, so
 * ReadyContext must have returned non-null before they run.
 */
#include "KxCommandSupport.h"

#include "IKxFrameServices.h"

#include <KxCommandContext.h>
#include <IKxCorelDRAWUI.h>
#include <ZaRovavoz/ZaRovavozMessage.pb.h>
#include <kxhost/Application.h>

#include <set>

namespace KxCommands {

using ZaRovavoz::KxCorelDRAW::Actions::KxActionParameter;
namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

KxCommandContext* ReadyContext(KxCommandContext& context) {
  if (context.IsStopped() || !context.ui) return nullptr;
  return &context;
}

bool PassUpdateGate(KxCommandContext& context) {
  if (context.ui->IsUpToDate()) return true;
  context.ui->ShowCheckUpdateDialog();
  return false;
}

bool PassLoginGate(KxCommandContext& context) {
  if (context.ui->IsLoggedIn()) return true;
  // A shown login dialog counts as passed only when it returns 1.
  return context.ui->ShowLoginDialog(context.mainWindow) == 1;
}

bool PassGates(KxCommandContext& context) { return PassUpdateGate(context) && PassLoginGate(context); }

bool AllUnset(std::initializer_list<double> values) {
  for (double value : values) {
    // The comparison with -1 is exact: only -1 counts as unset, and any other value, 0 included,
    // counts as given.
    if (value != -1) return false;
  }
  return true;
}

bool RequestDockerValues(IKxFrameServices& context, UINT code, WPARAM wParam, LPARAM lParam) {
  // Requests still waiting for the docker's answer, by code.
  static std::set<UINT> open;
  // A nested request for a code still open, such as the docker's answer asking again, returns
  // false without sending anything.
  if (open.count(code)) return false;
  // With no docker shown or found, true is returned and nothing is sent.
  if (!context.IsDockerShown()) return true;
  HWND docker = context.FindDockerWindow();
  if (!docker) return true;
  open.insert(code);
  // Erases the code however the scope is left, so later requests with that code can be sent again.
  struct Close {
    UINT code;
    ~Close() { open.erase(code); }
  } close{code};
  SendMessageW(docker, code, wParam, lParam);
  return true;
}

void SendFinalSize(IKxFrameServices& context, double finalWidth, double finalHeight) {
  if (!context.IsDockerShown() || !context.FindDockerWindow()) return;
  KxUI::ProtoBuf::ZaRovavozMessage message;
  message.set_bleedwidth(-1);
  message.set_edgefault(-1);
  message.set_finalwidth(finalWidth);
  message.set_finalheight(finalHeight);
  message.set_standardwidth(-1);
  message.set_standardheight(-1);
  message.set_bleedtype(-1);
  context.SendFrameToDocker("FinalSize", message);
}

kxhost::Document ActiveDocument(const KxCommandContext& context) {
  return context.application ? context.application.ActiveDocument() : kxhost::Document();
}

bool IsCtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

void ShowResultBox(const KxCommandContext& context, const KxActionParameter& parameter, bool showWarnings) {
  if (!parameter.HasMessage()) return;
  const wchar_t* caption = nullptr;
  UINT icon = 0;
  switch (parameter.MessageKind()) {
    case Actions::kxKindError:
      caption = L"错误";
      icon = MB_ICONERROR;
      break;
    case Actions::kxKindSuccess:
      caption = L"成功";
      icon = MB_ICONINFORMATION;
      break;
    case Actions::kxKindWarning:
      if (!showWarnings) return;
      caption = L"警告";
      icon = MB_ICONWARNING;
      break;
    default: return;
  }
  const wchar_t* message = parameter.Message();
  MessageBoxW(context.mainWindow, message ? message : L"", caption, MB_OK | icon);
}

}  // namespace KxCommands
