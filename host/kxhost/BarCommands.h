#pragma once
// `bar` and `command`: the host's command bars and the plug-in's commands on them.
#include "CoreGateway.h"

#include "standin/Host.h"

#include <iosfwd>
#include <string>

namespace kxhost::app {

// One line per button: position, command id, caption, second text (tab-separated).
void PrintBar(const kxhost::Application& application, const std::string& name, std::ostream& out);
// Clicks the command's button: the update handler first, the command only
// when it is enabled. An unregistered or disabled command throws ScriptError.
void ClickPluginCommand(const standin::Host& host, CoreGateway& core, const std::string& id);

}  // namespace kxhost::app
