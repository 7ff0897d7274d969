/*
 * Builds the parameter record of a preflight run. The constructor creates the report, named after
 * the document, so the report exists before any check writes to it. SetPageSelector keeps its own
 * copy of the selector text, or clears it.
 */
#include "KxPreflightActionParameter.h"

#include <kxhost/Document.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// A null document handle gives an empty name, so the report can still be built for it.
std::wstring DocumentName(const kxhost::Document& document) { return document ? document.Name() : L""; }

}  // namespace

KxPreflightActionParameter::KxPreflightActionParameter(int mode, IKxActionServices* services,
                                                       const kxhost::Document& document, const wchar_t* name,
                                                       int preprocessFirst)
    : KxActionParameter(services, document, name, preprocessFirst),
      report_(std::make_unique<KxPreflightReport>(DocumentName(document).c_str())),
      mode_(mode) {}

KxPreflightActionParameter::~KxPreflightActionParameter() = default;

void KxPreflightActionParameter::SetPageSelector(const wchar_t* selector) {
  if (selector) {
    // The text is copied, so the caller's buffer need not outlive the parameter.
    pageSelector_ = selector;
  } else {
    // Leaves the optional empty, so GetPageSelector returns null rather than an empty string.
    pageSelector_.reset();
  }
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
