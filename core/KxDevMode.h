#pragma once
// Developer mode is switched on by the host's command-line switch
// "-kx_devmode", in any mix of case, as a whole argument.
#include <string>
#include <vector>

bool KxIsDevModeSwitch(const std::wstring& argument);
// 1 when one of the arguments (the program path included) is the switch.
int KxDetectDevMode(const std::vector<std::wstring>& arguments);
// The host process's own command line, split the Windows way.
std::vector<std::wstring> KxHostArguments();
