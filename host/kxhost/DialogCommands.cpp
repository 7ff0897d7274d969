/*
 * Parses `dialog` and `window` script commands into DialogStep records: dialog steps are queued by
 * dialog name to run when that dialog shows, while window steps run at once on the named window.
 * Failures the step runner reports through OnFailure collect in failures_, and ThrowFailures and
 * ReportAtQuit each report and clear them. A bare `window NAME` only prints the window's state.
 */
#include "DialogCommands.h"

#include "ScriptError.h"

#include <iostream>

namespace kxhost::app {
namespace {

using kx::test::DialogStep;
using kx::test::StepAction;

// Always throws, so callers need nothing after it.
void Usage(const char* usage) { throw ScriptError(std::string("usage: ") + usage); }

// The steps of "NAME set F=V ...", "NAME click F", "NAME show F", "NAME close",
// "NAME grab PATH" (a dialog's only: a window's grab runs at once).
std::vector<DialogStep> ParseSteps(const std::vector<std::string>& words, const std::string& where, const char* usage) {
  // words[0] is the command and words[1] the name, so the verb is words[2]; each step carries
  // `where` for its messages.
  if (words.size() < 3) Usage(usage);
  const std::string& verb = words[2];
  std::vector<DialogStep> steps;
  if (verb == "set") {
    if (words.size() < 4) Usage(usage);
    for (size_t i = 3; i < words.size(); ++i) {
      const size_t eq = words[i].find('=');
      // Splits on the first '=' only, so "path=a=b" sets path to "a=b"; an empty value as in
      // "count=" is kept, while an empty field name is refused.
      if (eq == std::string::npos || eq == 0) throw ScriptError("expected FIELD=VALUE, not '" + words[i] + "'");
      steps.push_back({StepAction::Set, words[i].substr(0, eq), words[i].substr(eq + 1), where});
    }
  } else if (verb == "click" || verb == "show") {
    if (words.size() != 4) Usage(usage);
    steps.push_back({verb == "click" ? StepAction::Click : StepAction::Show, words[3], "", where});
  } else if (verb == "close") {
    if (words.size() != 3) Usage(usage);
    steps.push_back({StepAction::Close, "", "", where});
  } else if (verb == "grab") {
    if (words.size() != 4) Usage(usage);
    steps.push_back({StepAction::Grab, "", words[3], where});
  } else {
    Usage(usage);
  }
  return steps;
}

}  // namespace

// The three callbacks are set once; OnFailure captures this, so failures land in this object's
// list.
DialogCommands::DialogCommands() : steps_(std::make_unique<kx::test::DialogSteps>()) {
  steps_->OnShown([](const std::string& line) { std::cout << line << std::endl; });
  steps_->OnReport([](const std::string& report) { std::cerr << "kxhost: " << report << std::endl; });
  steps_->OnFailure([this](const std::string& failure) { failures_.push_back(failure); });
}

void DialogCommands::Dialog(const std::vector<std::string>& words, const std::string& where) {
  const char* usage = "dialog NAME set FIELD=VALUE ...|click FIELD|show FIELD|grab PATH|close";
  // ParseSteps has already required at least three words, so words[1] exists here.
  for (const DialogStep& step : ParseSteps(words, where, usage)) steps_->Queue(words[1], step);
}

void DialogCommands::Window(const std::vector<std::string>& words, const std::string& where) {
  const char* usage = "window NAME [set FIELD=VALUE ...|click FIELD|show FIELD|grab PATH]";
  if (words.size() < 2) Usage(usage);
  const std::string& name = words[1];
  try {
    if (words.size() == 2) {
      // No verb: print the state; anything other than Visible or Hidden prints "absent".
      const kx::test::WindowState state = kx::test::DialogSteps::StateOf(name);
      std::cout << name << " "
                << (state == kx::test::WindowState::Visible  ? "visible"
                    : state == kx::test::WindowState::Hidden ? "hidden"
                                                             : "absent")
                << std::endl;
    } else if (words[2] == "grab") {
      if (words.size() != 4) Usage(usage);
      // A window's grab goes straight to Grab rather than through a parsed Grab step.
      steps_->Grab(name, words[3], where);
    } else if (words[2] == "close") {
      // A window takes no close step, so "close" gets the usage text.
      Usage(usage);
    } else {
      for (const DialogStep& step : ParseSteps(words, where, usage)) steps_->RunNow(name, step);
    }
  } catch (const kx::test::DialogStepError& e) {
    // Step-runner errors are rethrown as LocatedScriptError with the same text.
    throw LocatedScriptError(e.what());
  }
}

void DialogCommands::ThrowFailures() {
  if (failures_.empty()) return;
  std::string text;
  // Failures are joined with "\nkxhost: " between them, so failures A and B read "A\nkxhost: B";
  // the list is cleared before the throw, so each failure is thrown once.
  for (const std::string& failure : failures_) text += (text.empty() ? "" : "\nkxhost: ") + failure;
  failures_.clear();
  throw LocatedScriptError(text);
}

bool DialogCommands::ReportAtQuit(std::ostream& err) {
  const std::vector<std::string> never = steps_->NeverShown();
  for (const std::string& name : never) err << "kxhost: the dialog " << name << " never showed" << std::endl;
  for (const std::string& step : steps_->Unused()) err << "kxhost: unused step: " << step << std::endl;
  // Unused steps are reported but leave the result true; only a dialog that never showed or a
  // pending failure makes it false.
  bool ok = never.empty() && failures_.empty();
  for (const std::string& failure : failures_) err << "kxhost: " << failure << std::endl;
  failures_.clear();
  return ok;
}

}  // namespace kxhost::app
