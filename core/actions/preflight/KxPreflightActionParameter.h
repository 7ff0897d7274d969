#pragma once
// The record of one preflight run: check (mode bit 1) the pages chosen by
// the page selector into the report, repair (bit 2) what the report lists,
// or both, the check first.
#include <KxActionParameter.h>
#include <KxPreflightReport.h>

#include <memory>
#include <optional>
#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

enum KxPreflightMode : int { kxPreflightCheck = 1, kxPreflightRepair = 2 };

class KxPreflightActionParameter : public KxActionParameter {
 public:
  // The report is named after the document.
  KxPreflightActionParameter(int mode, IKxActionServices* services, const kxhost::Document& document,
                             const wchar_t* name, int preprocessFirst);
  ~KxPreflightActionParameter() override;

  KxPreflightReport* GetReport() const { return report_.get(); }
  int GetMode() const { return mode_; }

  // "所有页" checks every page; any other text the page whose number it
  // starts with. Null: no selector, nothing is checked.
  void SetPageSelector(const wchar_t* selector);
  const wchar_t* GetPageSelector() const { return pageSelector_ ? pageSelector_->c_str() : nullptr; }

  // 1 repairs OLE objects and text also for a plain user.
  int option = 0;

 private:
  std::unique_ptr<KxPreflightReport> report_;
  int mode_;
  std::optional<std::wstring> pageSelector_;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
