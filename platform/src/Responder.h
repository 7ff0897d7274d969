#pragma once
// The scripted responder behind ScriptedDialogs and KX_MSGBOX_SCRIPT, as the
// modal UI functions use it.
#include <optional>
#include <string>

#include "kxplatform/ScriptedDialogs.h"

namespace kx::detail {

struct ScriptedAnswer {
  bool expected = false;  // false: answer with the safe default
  std::wstring answer;
};

// The answer to a request, or nothing when requests go to real widgets.
std::optional<ScriptedAnswer> TakeScriptedAnswer(const kx::test::DialogRequest& request);

// Records a finished request (and its failure when it was not expected in
// scripted mode) and appends it to KX_MSGBOX_LOG.
void RecordRequest(const kx::test::DialogRequest& request, bool scripted);

// Records a failure that is no request (the watchdog's).
void ReportFailure(const std::wstring& failure);

// Message-box answers: "YES", "no", "6" -> IDYES...; 0 when unknown.
int ParseMessageBoxAnswer(const std::wstring& answer);
std::wstring MessageBoxAnswerName(int id);
// The safe answer for an MB_* button set: No, Cancel or OK.
int SafeMessageBoxAnswer(unsigned type);
// Whether an MB_* button set offers the answer.
bool MessageBoxOffers(unsigned type, int id);

}  // namespace kx::detail
