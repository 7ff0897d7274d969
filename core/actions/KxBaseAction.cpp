#include "KxBaseAction.h"

#include "IKxActionCommands.h"
#include "KxActionLog.h"

#include <KxCommandGroup.h>
#include <KxHostErrorText.h>
#include <KxTextConvert.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <exception>
#include <memory>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

const wchar_t* const kPreflightCheckName = L"印前检查";
const wchar_t* const kUnknownError = L"执行时发生未知异常";

// Records the exception being handled as the run's error: status 5 with the
// exception's own text, or the unknown-error text for anything else, a host
// error included; a host error's code and description follow on a log line
// of their own. A first error's message is kept when a later step fails too.
void RecordCurrentException(IKxLogger* logger, KxActionParameter& parameter) {
  const bool first = parameter.status != kxStatusErrorMessage;
  parameter.status = kxStatusErrorMessage;
  auto unknown = [&] {
    if (first) parameter.SetMessage(kUnknownError);
    KxActionLogDebug(logger, kUnknownError);
  };
  try {
    throw;
  } catch (const kx::HostError& e) {
    unknown();
    KxActionLogDebug(logger, KxHostErrorText(e).c_str());
  } catch (const std::exception& e) {
    std::unique_ptr<wchar_t[]> text(MultiByteToWide(e.what(), CP_ACP));
    const std::wstring message = text ? text.get() : L"";
    if (first) parameter.SetMessage(message.c_str());
    KxActionLogDebug(logger, (L"执行时发生异常: " + message).c_str());
  } catch (...) {
    unknown();
  }
}

// One step of the run's closing: a failure there still lets the others run.
template <class Step>
bool Contained(IKxLogger* logger, KxActionParameter& parameter, Step&& step) {
  try {
    step();
    return true;
  } catch (...) {
    RecordCurrentException(logger, parameter);
    return false;
  }
}

void RunAutoGroupCommand(IKxActionCommands* commands) {
  if (commands) commands->RunAutoGroup();
}

HWND HostMainWindow(const kxhost::Application& application) {
  // The host gives a 32-bit handle; widen it with its sign.
  return reinterpret_cast<HWND>(static_cast<intptr_t>(application.MainWindow().Handle()));
}

}  // namespace

KxBaseAction::KxBaseAction(IKxActionServices* services, const wchar_t* displayName)
    : services_(services), name_(displayName ? displayName : L"") {}

KxBaseAction::~KxBaseAction() = default;

void KxBaseAction::BeforeRun(KxActionParameter&) {}
void KxBaseAction::AfterRun(KxActionParameter&) {}

bool KxBaseAction::Check(KxActionParameter& parameter) {
  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = parameter.GetDocument();
  if (!application || !document) return false;
  if (!parameter.askGroup) return true;

  // Before a preflight check the shapes are grouped without asking.
  if (parameter.Name() && std::wcscmp(parameter.Name(), kPreflightCheckName) == 0) {
    RunAutoGroupCommand(Commands());
    return true;
  }

  kxhost::Shapes shapes = document.ActiveLayer().Shapes();
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    if (shapes.Item(i).Type() == kxhost::ShapeGroup) continue;
    const int answer = MessageBoxW(HostMainWindow(application), L"发现页面有未分组物件, 是否执行\"自动群组\"?", L"警告",
                                   MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return false;
    RunAutoGroupCommand(Commands());
    return true;
  }
  return true;
}

bool KxBaseAction::CheckHasShapes(KxActionParameter& parameter) {
  if (!KxBaseAction::Check(parameter)) {
    parameter.status = kxStatusRefused;
    return false;
  }
  if (parameter.GetDocument().ActivePage().Shapes().Count() <= 0) {
    Refuse(parameter, L": 文档中没有物件.");
    return false;
  }
  return true;
}

void KxBaseAction::Execute(KxActionParameter& parameter, int bSkipLogin) {
  IKxLogger* const logger = Logger();
  bool go = false;
  try {
    go = Check(parameter);
  } catch (...) {
    // Nothing of the run has started: no group, no setting changed.
    RecordCurrentException(logger, parameter);
    if (!parameter.IsNamed()) throw;
    return;
  }
  if (!go) {
    if (parameter.HasMessage()) KxActionLogDebug(logger, parameter.Message());
    return;
  }

  const bool named = parameter.IsNamed();
  if (named) KxActionLogDebug(logger, "BaseAction Begin...");

  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = parameter.GetDocument();
  VARIANT_BOOL savedAcrossLayers = VARIANT_FALSE;
  LONG savedUnit = kxhost::UnitMillimeter;
  LONG savedReferencePoint = kxhost::ReferenceCentre;
  bool settingsRead = false;
  bool groupOpen = false;

  // A named run contains every error between the opening and the closing
  // of its group, so that the closing steps below always run. An unnamed run
  // runs inside another run: an error outside its run step goes on to the
  // enclosing run, which then fails as a whole.
  try {
    savedAcrossLayers = document.EditAcrossLayers();
    savedUnit = document.Unit();
    savedReferencePoint = document.ReferencePoint();
    settingsRead = true;

    if (named) {
      BeginCommandGroup(logger, document, parameter.Name());
      groupOpen = true;
      application.SetOptimization(VARIANT_TRUE);
      document.SetEditAcrossLayers(VARIANT_TRUE);
      KxActionLogDebug(logger, "设置允许跨图层编辑");
    }
    if (savedUnit != kxhost::UnitMillimeter) {
      KxActionLogDebug(logger, "设置当前文档单位为毫米");
      document.SetUnit(kxhost::UnitMillimeter);
    }
    if (savedReferencePoint != kxhost::ReferenceCentre) {
      KxActionLogDebug(logger, "设置当前文档参考点为中心");
      document.SetReferencePoint(kxhost::ReferenceCentre);
    }
    if (parameter.preprocessFirst) {
      if (IKxActionCommands* commands = Commands()) commands->RunPreprocess(document, bSkipLogin);
    }
    BeforeRun(parameter);
    try {
      Run(parameter);
    } catch (...) {
      RecordCurrentException(logger, parameter);
    }
    AfterRun(parameter);
  } catch (...) {
    RecordCurrentException(logger, parameter);
    if (!named) throw;
  }

  if (named) {
    if (settingsRead) {
      Contained(logger, parameter, [&] { document.SetReferencePoint(savedReferencePoint); });
      Contained(logger, parameter, [&] { document.SetUnit(savedUnit); });
      Contained(logger, parameter, [&] { document.SetEditAcrossLayers(savedAcrossLayers); });
      KxActionLogDebug(logger, "恢复当前文档参考点");
      KxActionLogDebug(logger, "恢复当前文档单位");
      KxActionLogDebug(logger, "恢复跨图层编辑选项");
    }
    Contained(logger, parameter, [&] { application.SetOptimization(VARIANT_FALSE); });
  }
  Contained(logger, parameter, [&] { application.Refresh(); });
  if (named) {
    // Only a group this run opened and closed is undone: an undo without it
    // would take back the user's previous step.
    if (groupOpen && Contained(logger, parameter, [&] { EndCommandGroup(logger, document); }) &&
        !parameter.Succeeded()) {
      Contained(logger, parameter, [&] { document.Undo(); });
      KxActionLogDebug(logger, "执行结果不成功, 则回滚操作");
    }
    KxActionLogDebug(logger, "BaseAction End.");
  }
}

std::wstring KxBaseAction::NamedMessage(const wchar_t* suffix) const {
  std::wstring message = name_ + (suffix ? suffix : L"");
  if (message.size() >= static_cast<size_t>(kMessageSize)) message.resize(kMessageSize - 1);
  return message;
}

void KxBaseAction::Refuse(KxActionParameter& parameter, const wchar_t* suffix) const {
  parameter.status = kxStatusWarning;
  parameter.SetMessage(NamedMessage(suffix).c_str());
}

void KxBaseAction::LogLine(const std::wstring& line) {
  const std::wstring fitted = KxFitText(line, kTextSize);
  std::wmemcpy(text, fitted.c_str(), fitted.size() + 1);
  KxActionLogDebug(Logger(), text);
}

void KxBaseAction::LogStart() { LogLine(L"开始执行\"" + name_ + L"\"..."); }
void KxBaseAction::LogEnd() { LogLine(L"\"" + name_ + L"\"执行完成"); }

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
