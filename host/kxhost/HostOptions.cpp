#include "HostOptions.h"

#include "ScriptError.h"

#include <charconv>

namespace kxhost::app {
namespace {

int ParsePositive(const std::string& option, const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value <= 0)
    throw ScriptError(option + " needs a positive whole number, not '" + text + "'");
  return value;
}

}  // namespace

HostOptions ParseHostOptions(int argc, char** argv) {
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw ScriptError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--script") {
      options.script = value();
    } else if (arg == "--core") {
      options.coreLibrary = value();
    } else if (arg == "--docker") {
      options.dockerLibrary = value();
    } else if (arg == "--corel-root") {
      options.corelRoot = value();
    } else if (arg == "--threaded-preflight") {
      options.threadedPreflight = true;
    } else if (arg == "--devmode") {
      options.devMode = true;
    } else if (arg == "--host-version") {
      const std::string v = value();
      if (v != "16" && v != "14") throw ScriptError("--host-version must be 16 or 14, not '" + v + "'");
      options.hostVersion = v == "16" ? 16 : 14;
    } else if (arg == "--timings") {
      options.timings = true;
    } else if (arg == "--dpi") {
      options.dpi = ParsePositive(arg, value());
    } else {
      throw ScriptError("unknown option '" + arg + "' (see kxhost --help)");
    }
  }
  if (!options.help && options.script.empty()) throw ScriptError("no session script: use --script FILE or --script -");
  return options;
}

const char* HostUsage() {
  return R"(usage: kxhost --script FILE|- [options]

Plays CorelDRAW for the plug-in: runs a session script, one command a line
('#' starts a comment, double quotes group words). A failing command prints
an error and ends the session with exit status 1.

options:
  --script FILE         the session script; '-' reads standard input
  --core LIB            load a core library through the plug-in gateway
                        (InitEntryPoint at start, events as commands run,
                        UninitEntryPoint at quit)
  --corel-root DIR      play CorelDRAW installed at DIR (64-bit X6, or X4 with
                        --host-version 14): load the core named by the
                        installed plug-in gateway module, the docker of each
                        installed add-on page, and offer the workspaces of
                        the program workspace folder; --core and --docker
                        win over what is installed
  --threaded-preflight  hand the threaded-preflight flag 1 to InitEntryPoint
  --docker LIB          load the docker control into the add-on page and
                        call onHtmlLoad with the main window and the version
  --devmode             put -kx_devmode on the host's command line
  --host-version 16|14  the host's major version (16 = X6, 14 = X4; default 16)
  --dpi N               default resolution of 'render' (default 96)
  --timings             after each command print to standard error
                        "kxhost: timing: SECONDS PEAK_KB COMMAND" (wall time
                        of the command, peak memory of the process so far)
  --help                this text

documents:
  open PATH             open a stand-in document (JSON) and make it active
  new WIDTH HEIGHT      a new document with one page of that size in mm
  new TEMPLATE          a new, never-saved document holding a copy of the
                        stand-in document TEMPLATE (a new one from a template)
  select all|none|ID... select shapes of the active page by StaticID
  save PATH             save the active document
  publish PATH          publish it to PDF with the document's PDF settings
  render PATH [PAGE] [--dpi N]
                        render a page (default 1) to PNG
  dump PATH             write the canonical JSON dump of the active document
  close                 close the active document; with unsaved changes the
                        host asks first (answer yes saves, no discards,
                        cancel keeps it open)
  quit                  end the session (also at the end of the script);
                        documents still open are closed without saving

plug-in gateway (with --core):
  send CODE [WPARAM [LPARAM]]
                        SendMessageW to the core's message window; prints the result
  answer ok|yes|no|cancel ...
                        queue answers for the next message boxes; a box
                        without an answer takes the safe default and is
                        reported on standard error
  answer file PATH|cancel
                        queue the answer of the next file or folder dialog
                        (KX_MSGBOX_LOG records "FileDialog, caption,
                        proposed path, answer")
  answer menu ID        queue the item chosen in the next pop-up menu
                        (0 dismisses it)
  wait MS               run the event loop for MS milliseconds
  bar NAME              print the buttons of a host command bar, one a line:
                        position, command id, caption, second text
  command ID            click a plug-in command's button: its update
                        handler first, the command only when enabled

the plug-in's dialogs and windows (NAME: object name, class name or title):
  dialog NAME set FIELD=VALUE ...
  dialog NAME click FIELD
  dialog NAME show FIELD
  dialog NAME grab PATH (a PNG of the dialog as it is drawn at that step)
  dialog NAME close     queue steps for the dialog's next showing; they run
                        in order inside its loop, a step that ends it (a
                        click on "确定", close) leaves the rest for its next
                        showing. A modal dialog with no step left is closed
                        as by its close button and reported. A dialog with
                        steps that never shows fails the session at quit;
                        unused steps are reported then.
  window NAME           print "NAME visible", "NAME hidden" or "NAME absent"
  window NAME set FIELD=VALUE ...|click FIELD|show FIELD
                        the same steps at once on a showing modeless window
  window NAME grab PATH save a PNG of the window as it is drawn now

  FIELD is an object name; FIELD[TEXT] picks among several of that name the
  one reading TEXT; TABLE[ROW,COL] is a cell of a table, tree or list (rows
  numbered as 'show TABLE' lists them). Values: a number (spin box, slider),
  an index from 0 (combo box, picked as a user picks; tab widget; 'set
  VIEW=N' makes row N current by a click), text (editable combo box, line or
  text edit, a cell through its editor, as typing and Enter), 0 or 1 (check
  box, radio button, by a click). 'show FIELD' prints "FIELD VALUE"; 'show
  TABLE' prints a line per row, parents first: TABLE, depth and the column
  texts, tab-separated. A step waits up to 20 s for its field or row to be
  present and enabled; a missing or disabled field or a value the field
  cannot take fails the session, naming the step's script line.

add-on page (with --docker):
  set NAME=VALUE ...    set docker fields by object name (a number for a
                        spin box, an index for a combo box)
  click NAME            press a docker button by object name
  show NAME             print the field's name and its value as shown
)";
}

}  // namespace kxhost::app
