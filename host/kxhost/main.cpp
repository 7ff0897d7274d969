// kxhost: the stand-in host program. Plays CorelDRAW, its plug-in gateway and
// its add-on page for a session script.
#include "HostOptions.h"
#include "InstalledCorel.h"
#include "ScriptError.h"
#include "Session.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  using namespace kxhost::app;
  HostOptions options;
  try {
    options = ParseHostOptions(argc, argv);
    // A ScriptError from ApplyCorelRoot exits with the same code 2 as a bad option does.
    if (!options.corelRoot.empty()) ApplyCorelRoot(options, std::cerr);
  } catch (const ScriptError& e) {
    std::cerr << "kxhost: " << e.what() << std::endl;
    // Exit code 2 is for bad options and unreadable scripts, 1 for a failed start-up; otherwise
    // the exit code is what Run returns.
    return 2;
  }
  if (options.help) {
    std::cout << HostUsage();
    return 0;
  }

  std::ifstream file;
  // The script "-" means standard input. `file` lives outside the branch so the stream `script`
  // points to outlives it.
  std::istream* script = &std::cin;
  std::string scriptName = "<stdin>";
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "kxhost: cannot read the script " << options.script << std::endl;
      return 2;
    }
    script = &file;
    scriptName = options.script;
  }

  Session session(options);
  try {
    session.Start();
  } catch (const ScriptError& e) {
    std::cerr << "kxhost: " << e.what() << std::endl;
    return 1;
  } catch (const kx::HostError& e) {
    // std::hex prints the HostError code in hexadecimal.
    std::cerr << "kxhost: start-up failed with host error " << std::hex << e.Error() << std::endl;
    return 1;
  }
  return session.Run(*script, scriptName);
}
