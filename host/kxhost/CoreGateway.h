#pragma once
// The plug-in gateway: loads a core library and calls its exports by name,
// handing host objects over as counted references.
#include "kxhost/KxHost.h"

#include <string>

namespace kxhost::app {

class CoreGateway {
 public:
  // Loads the library and resolves every export; throws ScriptError when the
  // library cannot be loaded or lacks one. The library stays loaded for the
  // life of the process, as the Qt application it creates does.
  explicit CoreGateway(const std::string& libraryPath);
  CoreGateway(const CoreGateway&) = delete;
  CoreGateway& operator=(const CoreGateway&) = delete;

  void InitEntryPoint(const kxhost::Application& application, bool threadedPreflight);
  void UninitEntryPoint();
  bool running() const { return running_; }

  // Events without arguments: "OnStart", "OnQuit", "OnQueryQuit", "OnSelectionChange".
  void Event(const char* name);
  // Document events: "OnDocumentOpen", "OnQueryDocumentClose", ...
  void DocumentEvent(const char* name, const kxhost::Document& document);
  // "OnWindowActivate" and "OnWindowDeactivate".
  void WindowEvent(const char* name, const kxhost::Document& document, const kxhost::Window& window);
  // A plug-in command's button: whether the update handler enables it, and the command.
  bool UpdatePluginCommand(const std::wstring& id);
  void PluginCommand(const std::wstring& id);

 private:
  void* Export(const char* name) const;

  void* library_ = nullptr;
  bool running_ = false;
};

}  // namespace kxhost::app
