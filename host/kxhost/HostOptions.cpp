/*
 * Parses kxhost's command line into HostOptions in one pass over argv: flags set booleans, options
 * that take a value consume the next argument, and an unknown argument or bad value throws
 * ScriptError. A script is required unless help was asked for. The help text lists the same
 * options with their defaults.
 */
#include "HostOptions.h"

#include "ScriptError.h"

#include <charconv>

namespace kxhost::app {
namespace {

// from_chars must consume the whole text and give a value above zero: "96" gives 96, while
// "96dpi", "", "+5", "0", "-5" and numbers beyond int's range all throw.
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
    // Returns the next argument and advances i past it, so the loop never reads the value as an
    // option; on the last argument it throws naming the option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw ScriptError(arg + " needs a value");
      return argv[++i];
    };
    // Each option just assigns, so a later repeat of an option wins over an earlier one.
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
      // Only the exact texts "16" and "14" pass; "16.0" or " 16" fail.
      if (v != "16" && v != "14") throw ScriptError("--host-version must be 16 or 14, not '" + v + "'");
      options.hostVersion = v == "16" ? 16 : 14;
    } else if (arg == "--timings") {
      options.timings = true;
    } else if (arg == "--dpi") {
      options.dpi = ParsePositive(arg, value());
    } else if (arg == "--wait-limit") {
      options.waitLimitMs = ParsePositive(arg, value());
    } else {
      throw ScriptError("unknown option '" + arg + "' (see kxhost --help)");
    }
  }
  // Checked after the loop, so --help anywhere on the line lets the script be absent; "-" counts
  // as a script.
  if (!options.help && options.script.empty()) throw ScriptError("no session script: use --script FILE or --script -");
  return options;
}

const char* HostOptionsHelp() {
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
  --wait-limit MS       a window or nested loop of the plug-in left waiting
                        for input that no script command gives (a dialog
                        with no step for what it waits for) is closed, and
                        start-up or the command fails naming it, once it has
                        waited MS milliseconds in all (default 60000; 'wait
                        MS' adds its own MS); time spent working never
                        counts, however long
  --timings             after each command print to standard error
                        "kxhost: timing: SECONDS PEAK_KB COMMAND" (wall time
                        of the command, peak memory of the process so far)
  --help                this text
)";
}

}  // namespace kxhost::app
