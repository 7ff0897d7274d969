#pragma once
// The actions still reach the command layer under this name (the context's
// `handlers`): the message window's commands on the document.
#include <IKxChannelCommands.h>

using KxChannelHandlers = IKxChannelCommands;
