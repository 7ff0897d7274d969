#pragma once
// Base of every action on a document and the run template they all go
// through: check, one host command group per named run, millimetres and a
// centred reference point, the optional preprocess command, the guarded run
// and the rollback of a run that did not succeed.
#include "KxActionParameter.h"

#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class IKxActionCommands;
class IKxActionFacade;

class KxBaseAction {
 public:
  // The services are the action's for its whole life; null: it runs without.
  KxBaseAction(IKxActionServices* services, const wchar_t* displayName);
  virtual ~KxBaseAction();
  KxBaseAction(const KxBaseAction&) = delete;
  KxBaseAction& operator=(const KxBaseAction&) = delete;

  // May the run go ahead. The base body needs an application and a document
  // and, when the record asks for it, offers to group loose shapes first.
  virtual bool Check(KxActionParameter& parameter);
  virtual void BeforeRun(KxActionParameter& parameter);
  virtual void Run(KxActionParameter& parameter) = 0;
  virtual void AfterRun(KxActionParameter& parameter);

  // Runs the action; the results are in the parameter. bSkipLogin is handed
  // on to the preprocess command.
  void Execute(KxActionParameter& parameter, int bSkipLogin);

  // The base check, then the active page must hold shapes.
  bool CheckHasShapes(KxActionParameter& parameter);

  const wchar_t* GetName() const { return name_.c_str(); }

  static constexpr int kTextSize = 5120;
  static constexpr int kMessageSize = 256;

 protected:
  // "<display name><suffix>", cut to the message buffer's size.
  std::wstring NamedMessage(const wchar_t* suffix) const;
  // Sets the status and the message "<display name><suffix>".
  void Refuse(KxActionParameter& parameter, const wchar_t* suffix) const;
  // Formats a wide line into the text buffer (cut at its end) and logs it.
  void LogLine(const std::wstring& line);
  // "开始执行\"<name>\"..." and "\"<name>\"执行完成".
  void LogStart();
  void LogEnd();

  IKxLogger* Logger() const { return services_ ? services_->ActionLogger() : nullptr; }
  IKxActionFacade* Facade() const { return services_ ? services_->ActionFacade() : nullptr; }
  IKxActionCommands* Commands() const { return services_ ? services_->ActionCommands() : nullptr; }

  IKxActionServices* services_;
  std::wstring name_;
  // Scratch space for the formatted log lines of a run.
  wchar_t text[kTextSize];
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
