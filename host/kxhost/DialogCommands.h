#pragma once
// `dialog` and `window`: steps for the plug-in's own dialogs (queued, run
// inside each dialog's loop) and for its modeless windows (run at once).
#include <kxplatform/DialogSteps.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kxhost::app {

class DialogCommands {
 public:
  // Needs the Qt application.
  DialogCommands();

  // words: the whole command; where: "script:line" for its messages.
  void Dialog(const std::vector<std::string>& words, const std::string& where);
  void Window(const std::vector<std::string>& words, const std::string& where);
  // Throws LocatedScriptError when steps failed since the last call.
  void ThrowFailures();
  // At quit: reports unused steps; false when a dialog with steps never showed.
  bool ReportAtQuit(std::ostream& err);

 private:
  std::unique_ptr<kx::test::DialogSteps> steps_;
  std::vector<std::string> failures_;
};

}  // namespace kxhost::app
