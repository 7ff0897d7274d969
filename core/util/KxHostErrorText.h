#pragma once
// How a failed host call is logged: the code and the system's text for it,
// then the host's own description when it gave one.
#include <kxplatform/ComBase.h>

#include <string>

// "宿主调用失败 0x80070070 There is not enough space on the disk.", then the
// description, when there is one, in brackets; one log line.
std::wstring KxHostErrorText(const kx::HostError& error);
