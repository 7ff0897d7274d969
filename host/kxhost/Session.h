#pragma once
// One run of the host program: the stand-in host with its main window, the
// optional core and docker, and the session script's commands.
#include "AddonPage.h"
#include "CoreGateway.h"
#include "DialogCommands.h"
#include "HostOptions.h"
#include "ScriptCommands.h"

#include "standin/Host.h"

#include <kxplatform/ScriptedDialogs.h>

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class QGuiApplication;

namespace kxhost::app {

class Session {
 public:
  explicit Session(HostOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Main window, host, core start-up, docker; a Qt application for rendering
  // when neither made one. Throws ScriptError.
  void Start();
  // Runs the script; returns the exit status (0, or 1 after a failing command).
  int Run(std::istream& script, const std::string& scriptName);
  // quit: closes the documents, stops the core, releases the docker; false
  // when dialog steps failed or a dialog with steps never showed.
  bool Quit();

  // The script's commands: dispatch, usage errors and --help all read it.
  static const std::vector<ScriptCommand>& Commands();

 private:
  // One command; `quit` ends the session.
  void Execute(const std::vector<std::string>& words);
  // Throws ScriptError with the named command's usage text.
  [[noreturn]] static void Usage(const char* name);
  void Pump();
  void PrintTiming(const std::string& line, std::chrono::steady_clock::duration took) const;

  void Open(const std::string& path);
  void New(const std::string& width, const std::string& height);
  // A new, never-saved document holding a copy of a stand-in document.
  void NewFromTemplate(const std::string& path);
  void Select(const std::vector<std::string>& words);
  void Save(const std::string& path);
  void Publish(const std::string& path);
  void Render(const std::vector<std::string>& words);
  void Dump(const std::string& path);
  // Closes the active document; the host asks about unsaved changes unless
  // the session is ending (then they are discarded).
  void Close(bool discard = false);
  void Send(const std::vector<std::string>& words);
  void Wait(const std::string& milliseconds);

  kxhost::Document ActiveDocument() const;
  CoreGateway& Core() const;
  AddonPage& Docker() const;
  DialogCommands& Dialogs();

  HostOptions options_;
  HWND mainWindow_ = nullptr;
  std::unique_ptr<kx::test::ScriptedDialogs> dialogs_;
  std::unique_ptr<standin::Host> host_;
  std::unique_ptr<CoreGateway> core_;
  std::unique_ptr<AddonPage> docker_;
  std::vector<std::unique_ptr<AddonPage>> moreDockers_;  // further installed add-on pages
  std::unique_ptr<QGuiApplication> ownApplication_;
  std::unique_ptr<DialogCommands> dialogSteps_;
  std::string where_;  // "script:line" of the running command
  int argc_ = 1;
  char* argv_[2] = {const_cast<char*>("kxhost"), nullptr};
  bool quit_ = false;
  bool quitOk_ = true;
};

// What `kxhost --help` prints: the options, then the commands.
std::string HostUsage();

}  // namespace kxhost::app
