#pragma once
// The parameter and result record of one action run. The command layer builds
// it on its stack, the action reads its inputs from it and writes its status
// and message back; nothing of a run lives in the shared action object.
#include "IKxActionServices.h"

#include <kxhost/Application.h>
#include <kxhost/Document.h>

#include <optional>
#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

// Status words of a run. Bit 0 set: the message is to be shown; the status
// shifted right by one gives its kind.
enum KxActionStatus : int {
  kxStatusRefused = 0,
  kxStatusWarning = 1,
  kxStatusSuccess = 2,
  kxStatusSuccessMessage = 3,
  kxStatusError = 4,
  kxStatusErrorMessage = 5,
};
enum KxMessageKind : int { kxKindWarning = 0, kxKindSuccess = 1, kxKindError = 2 };

class KxActionParameter {
 public:
  // A null name keeps the run unnamed: it then runs inside whatever command
  // group is open instead of making its own. The application comes from the
  // services, which stay with the record for what the run hands on.
  KxActionParameter(IKxActionServices* services, const kxhost::Document& document, const wchar_t* name,
                    int preprocessFirst);
  virtual ~KxActionParameter();
  KxActionParameter(const KxActionParameter&) = delete;
  KxActionParameter& operator=(const KxActionParameter&) = delete;

  void SetMessage(const wchar_t* text);
  // Null when there is no message or no name.
  const wchar_t* Message() const { return message_ ? message_->c_str() : nullptr; }
  const wchar_t* Name() const { return name_ ? name_->c_str() : nullptr; }
  bool IsNamed() const { return name_.has_value(); }

  kxhost::Application GetApplication() const { return application_; }
  kxhost::Document GetDocument() const { return document_; }
  // Null when the record was built without services.
  IKxActionServices* Services() const { return services_; }
  IKxLogger* Logger() const { return services_ ? services_->ActionLogger() : nullptr; }

  bool HasMessage() const { return (status & 1) != 0; }
  int MessageKind() const { return status >> 1; }
  // Status 2 or 3.
  bool Succeeded() const { return (status & ~1) == kxStatusSuccess; }

  int status = kxStatusRefused;
  int preprocessFirst = 0;
  bool askGroup = false;

 private:
  std::optional<std::wstring> message_;
  std::optional<std::wstring> name_;
  IKxActionServices* services_;
  kxhost::Application application_;
  kxhost::Document document_;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
