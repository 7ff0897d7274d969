#pragma once
// --corel-root DIR: CorelDRAW installed at DIR, with whatever the plug-in's
// installer put there. The plug-in gateway module ("Draw\Plugins64" for X6,
// "Draw\Plugins" for X4) names the core to load; each add-on folder holding
// "Coreldrw.addon" and "AtlCtl.htm" gives a docker (the page's object names
// the control's class and library); the program workspace folder gives the
// workspaces besides "默认". Libraries are looked up beside kxhost.
#include "HostOptions.h"

#include <iosfwd>

namespace kxhost::app {

// Fills the core, the dockers and the workspaces from the installation, keeping
// --core and --docker when given; says on `report` what is not installed.
// Throws ScriptError when DIR is no folder or an installed file names
// something that cannot be served.
void ApplyCorelRoot(HostOptions& options, std::ostream& report);

}  // namespace kxhost::app
