// The session script's command table: dispatch, usage errors and --help.
#include "Session.h"

#include "AnswerCommands.h"
#include "BarCommands.h"
#include "ScriptError.h"

#include <cstdint>
#include <iostream>

namespace kxhost::app {
namespace {

// A section pairs a help heading with an optional note; nullptr means the section has no note.
const ScriptSection kDocuments{"documents:", nullptr};
const ScriptSection kGateway{"plug-in gateway (with --core):", nullptr};
// The note describes the syntax for fields, cells and values, and the 20 s wait that the dialog
// and window steps share.
const ScriptSection kDialogs{"the plug-in's dialogs and windows (NAME: object name, class name or title):",
                             "FIELD is an object name; FIELD[TEXT] picks among several of that name the\n"
                             "one reading TEXT; TABLE[ROW,COL] is a cell of a table, tree or list (rows\n"
                             "numbered as 'show TABLE' lists them). Values: a number (spin box, slider),\n"
                             "an index from 0 (combo box, picked as a user picks; tab widget; 'set\n"
                             "VIEW=N' makes row N current by a click), text (editable combo box, line or\n"
                             "text edit, a cell through its editor, as typing and Enter), 0 or 1 (check\n"
                             "box, radio button, by a click). 'show FIELD' prints \"FIELD VALUE\"; 'show\n"
                             "TABLE' prints a line per row, parents first: TABLE, depth and the column\n"
                             "texts, tab-separated. A step waits up to 20 s for its field or row to be\n"
                             "present and enabled; a missing or disabled field or a value the field\n"
                             "cannot take fails the session, naming the step's script line."};
const ScriptSection kAddonPage{"add-on page (with --docker):", nullptr};

// As a command's maximum, kAny puts no upper limit on the number of words after the command name.
constexpr std::size_t kAny = SIZE_MAX;

}  // namespace

// Built once, on the first call, as a function-local static. Each entry gives the name, the
// section, the minimum and maximum number of words after the name, the usage lines with optional
// descriptions, and the lambda that Execute runs.
const std::vector<ScriptCommand>& Session::Commands() {
  using Words = std::vector<std::string>;
  // The lambdas are defined inside a Session member, so they may reach private members such as
  // dialogs_ and host_.
  static const std::vector<ScriptCommand> commands{
      {"open",
       &kDocuments,
       1,
       1,
       {{"open PATH", "open a stand-in document (JSON) and make it active"}},
       [](Session& s, const Words& w) { s.Open(w[1]); }},
      {"new",
       &kDocuments,
       1,
       2,
       {{"new WIDTH HEIGHT", "a new document with one page of that size in mm"},
        {"new TEMPLATE",
         "a new, never-saved document holding a copy of the\n"
         "stand-in document TEMPLATE (a new one from a template)"}},
       [](Session& s, const Words& w) {
         // The word count picks the form: "new card.json" copies a template, while "new 210 297"
         // makes a blank page of 210 by 297.
         if (w.size() == 2)
           s.NewFromTemplate(w[1]);
         else
           s.New(w[1], w[2]);
       }},
      {"select",
       &kDocuments,
       1,
       kAny,
       {{"select all|none|ID...", "select shapes of the active page by StaticID"}},
       [](Session& s, const Words& w) { s.Select(w); }},
      {"save",
       &kDocuments,
       1,
       1,
       {{"save PATH", "save the active document"}},
       [](Session& s, const Words& w) { s.Save(w[1]); }},
      {"publish",
       &kDocuments,
       1,
       1,
       {{"publish PATH", "publish it to PDF with the document's PDF settings"}},
       [](Session& s, const Words& w) { s.Publish(w[1]); }},
      {"render",
       &kDocuments,
       1,
       4,
       {{"render PATH [PAGE] [--dpi N]", "render a page (default 1) to PNG"}},
       [](Session& s, const Words& w) { s.Render(w); }},
      {"dump",
       &kDocuments,
       1,
       1,
       {{"dump PATH", "write the canonical JSON dump of the active document"}},
       [](Session& s, const Words& w) { s.Dump(w[1]); }},
      {"close",
       &kDocuments,
       0,
       0,
       {{"close",
         "close the active document; with unsaved changes the\n"
         "host asks first (answer yes saves, no discards,\n"
         "cancel keeps it open)"}},
       [](Session& s, const Words&) { s.Close(); }},
      {"quit",
       &kDocuments,
       0,
       0,
       {{"quit",
         "end the session (also at the end of the script);\n"
         "documents still open are closed without saving"}},
       [](Session& s, const Words&) { s.Quit(); }},

      {"send",
       &kGateway,
       1,
       3,
       {{"send CODE [WPARAM [LPARAM]]", "SendMessageW to the core's message window; prints the result"}},
       [](Session& s, const Words& w) { s.Send(w); }},
      // Its forms check their own arguments.
      {"answer",
       &kGateway,
       0,
       kAny,
       {{"answer ok|yes|no|cancel ...",
         "queue answers for the next message boxes; a box\n"
         "without an answer takes the safe default and is\n"
         "reported on standard error"},
        {"answer file PATH|cancel",
         "queue the answer of the next file or folder dialog\n"
         "(KX_MSGBOX_LOG records \"FileDialog, caption,\n"
         "proposed path, answer\")"},
        {"answer menu ID",
         "queue the item chosen in the next pop-up menu\n"
         "(0 dismisses it)"}},
       [](Session& s, const Words& w) { QueueAnswers(*s.dialogs_, w); }},
      {"wait",
       &kGateway,
       1,
       1,
       {{"wait MS", "run the event loop for MS milliseconds"}},
       [](Session& s, const Words& w) { s.Wait(w[1]); }},
      {"bar",
       &kGateway,
       1,
       1,
       {{"bar NAME",
         "print the buttons of a host command bar, one a line:\n"
         "position, command id, caption, second text"}},
       [](Session& s, const Words& w) { PrintBar(s.host_->application(), w[1], std::cout); }},
      {"command",
       &kGateway,
       1,
       1,
       {{"command ID",
         "click a plug-in command's button: its update\n"
         "handler first, the command only when enabled"}},
       [](Session& s, const Words& w) { ClickPluginCommand(*s.host_, s.Core(), w[1]); }},

      // dialog and window check their own forms.
      {"dialog",
       &kDialogs,
       0,
       kAny,
       {{"dialog NAME set FIELD=VALUE ...", nullptr},
        {"dialog NAME click FIELD", nullptr},
        {"dialog NAME show FIELD", nullptr},
        {"dialog NAME grab PATH (a PNG of the dialog as it is drawn at that step)", nullptr},
        {"dialog NAME close",
         "queue steps for the dialog's next showing; they run\n"
         "in order inside its loop, a step that ends it (a\n"
         "click on \"确定\", close) leaves the rest for its next\n"
         "showing. A modal dialog with no step left is closed\n"
         "as by its close button and reported. A dialog with\n"
         "steps that never shows fails the session at quit;\n"
         "unused steps are reported then."}},
       [](Session& s, const Words& w) { s.Dialogs().Dialog(w, s.where_); }},
      {"window",
       &kDialogs,
       0,
       kAny,
       {{"window NAME", "print \"NAME visible\", \"NAME hidden\" or \"NAME absent\""},
        {"window NAME set FIELD=VALUE ...|click FIELD|show FIELD",
         "the same steps at once on a showing modeless window"},
        {"window NAME grab PATH", "save a PNG of the window as it is drawn now"}},
       [](Session& s, const Words& w) { s.Dialogs().Window(w, s.where_); }},

      {"set",
       &kAddonPage,
       1,
       kAny,
       {{"set NAME=VALUE ...",
         "set docker fields by object name (a number for a\n"
         "spin box, an index for a combo box)"}},
       [](Session& s, const Words& w) {
         // Pairs are set in order, so a failing pair stops the command and leaves the earlier ones
         // set.
         for (size_t i = 1; i < w.size(); ++i) s.Docker().Set(w[i]);
       }},
      {"click",
       &kAddonPage,
       1,
       1,
       {{"click NAME", "press a docker button by object name"}},
       [](Session& s, const Words& w) { s.Docker().Click(w[1]); }},
      {"show",
       &kAddonPage,
       1,
       1,
       {{"show NAME", "print the field's name and its value as shown"}},
       [](Session& s, const Words& w) {
         // Prints "NAME VALUE", with the value as the field shows it.
         const std::string value = s.Docker().Show(w[1]);
         std::cout << w[1] << " " << value << std::endl;
       }},
  };
  return commands;
}

void Session::Execute(const std::vector<std::string>& words) {
  // The command is looked up by its first word; Run has already skipped empty lines, so words[0]
  // always exists here.
  const ScriptCommand* command = FindScriptCommand(Commands(), words[0]);
  if (!command) throw ScriptError("unknown command '" + words[0] + "' (see kxhost --help)");
  // Counts the words after the name: "render a.png 2 --dpi 300" gives 4, within render's maximum
  // of 4, and one more word fails with the usage text.
  const size_t given = words.size() - 1;
  // The count check covers only the command's limits. Commands with open forms, such as answer,
  // dialog and window, check the rest themselves.
  if (given < command->minArgs || given > command->maxArgs) throw ScriptError(ScriptCommandUsage(*command));
  command->run(*this, words);
}

// Called from Select and Render with their own table names, and always throws, as its [[noreturn]]
// declaration promises.
void Session::Usage(const char* name) { throw ScriptError(ScriptCommandUsage(*FindScriptCommand(Commands(), name))); }

// The help text lists the host options first, then the script commands from the same table that
// dispatch uses.
std::string HostUsage() { return HostOptionsHelp() + ScriptCommandHelp(Session::Commands()); }

}  // namespace kxhost::app
