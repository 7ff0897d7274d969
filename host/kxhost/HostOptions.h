#pragma once
// Command-line options of the host program.
#include <string>
#include <vector>

namespace kxhost::app {

struct HostOptions {
  std::string script;                            // session script, "-" for standard input
  std::string coreLibrary;                       // --core: plug-in core to load through the gateway
  std::string dockerLibrary;                     // --docker: docker control for the add-on page
  std::string corelRoot;                         // --corel-root: load what is installed there (InstalledCorel.h)
  std::vector<std::string> moreDockerLibraries;  // further installed add-on pages
  std::vector<std::wstring> workspaces;          // empty: the host's default workspaces
  bool threadedPreflight = false;
  bool devMode = false;
  int hostVersion = 16;
  int dpi = 96;             // default resolution of `render`
  int waitLimitMs = 60000;  // --wait-limit: how long a window or loop may wait for input
  bool timings = false;     // --timings: each command's time and the peak memory so far
  bool help = false;
};

// Throws ScriptError with a readable text on a bad option.
HostOptions ParseHostOptions(int argc, char** argv);

// The options part of `kxhost --help`, up to the commands.
const char* HostOptionsHelp();

}  // namespace kxhost::app
