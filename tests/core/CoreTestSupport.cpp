/*
 * Implements the shared test helpers. It gives the tests a host version they can set and swaps the
 * process-wide plugin context. It also points KX_COMMON_APPDATA at a temporary folder, reads files
 * back, and routes and formats recorded handler calls.
 */
#include "CoreTestSupport.h"

#include <Communicator.h>
#include <KxLogFormat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

int g_testHostVersion = 16;
// The core reads its host version through this function, so the tests control it via
// g_testHostVersion.
int KxHostVersion() { return g_testHostVersion; }

// Remembers the current global context and installs the new one; the destructor restores it.
ContextScope::ContextScope() : context_(new KxPluginContext()), previous_(g_pluginContext) {
  g_pluginContext = context_.get();
}

// The Communicator is destroyed and deleted before the previous context returns, and the context
// itself is freed afterwards by the unique_ptr.
ContextScope::~ContextScope() {
  if (context_->communicator) {
    context_->communicator->Destroy();
    delete context_->communicator;
    context_->communicator = nullptr;
  }
  g_pluginContext = previous_;
}

// dir_ is constructed before this body runs, so the folder exists when the variable is set.
CommonAppData::CommonAppData() { setenv("KX_COMMON_APPDATA", dir_.path().toUtf8().constData(), 1); }
// Removes the variable rather than restoring any earlier value.
CommonAppData::~CommonAppData() { unsetenv("KX_COMMON_APPDATA"); }

std::string ReadFile(const std::string& path) {
  // Binary mode returns the bytes as written, with no line-ending translation.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void RecordingHandlers::RouteFrom(KxPluginContext& context) {
  context.frameCommands = this;
  context.handlers = this;
  context.facadeCommands = this;
  context.preflightCommands = this;
  context.saveCommands = this;
}

// Arguments are printed with %g and joined by commas without spaces: true, 0.5 and 16777200 give
// (1,0.5,1.67772e+07).
void RecordingHandlers::Add(const char* name, std::vector<double> args) {
  std::string line = std::string(name) + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + KxFormat("%g", args[i]);
  calls.push_back(line + ")");
}
