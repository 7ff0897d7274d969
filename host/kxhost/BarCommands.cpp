/*
 * Prints a host command bar's buttons and clicks a plug-in command the way its bar button would,
 * turning an unknown bar, an unregistered command or a disabled one into ScriptError.
 */
#include "BarCommands.h"

#include "ScriptError.h"

#include "kxhost/Frame.h"

#include <QString>

#include <ostream>

namespace kxhost::app {
namespace {

std::string Utf8(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

}  // namespace

void PrintBar(const kxhost::Application& application, const std::string& name, std::ostream& out) {
  kxhost::CommandBar bar = application.CommandBars().Item(QString::fromStdString(name).toStdWString());
  if (!bar) throw ScriptError("the host has no command bar " + name);
  kxhost::Controls controls = bar.Controls();
  // Controls are numbered from 1 to Count, and that position is the first column printed.
  for (LONG i = 1; i <= controls.Count(); ++i) {
    kxhost::Control button = controls.Item(i);
    out << i << '\t' << Utf8(button.CommandID()) << '\t' << Utf8(button.Caption()) << '\t' << Utf8(button.SecondText())
        << '\n';
  }
  out.flush();
}

void ClickPluginCommand(const standin::Host& host, CoreGateway& core, const std::string& id) {
  const std::wstring wide = QString::fromStdString(id).toStdWString();
  bool registered = false;
  // Scans every registered command; ids compare as wide strings, exactly and with case.
  for (const standin::PluginCommand& command : host.pluginCommands()) registered = registered || command.id == wide;
  if (!registered) throw ScriptError("no plug-in command " + id + " is registered");
  // UpdatePluginCommand also returns false while the core is not running, so that case is reported
  // as disabled and the command is not run.
  if (!core.UpdatePluginCommand(wide)) throw ScriptError("the command " + id + " is disabled");
  core.PluginCommand(wide);
}

}  // namespace kxhost::app
