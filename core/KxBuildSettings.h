#pragma once
// What differs between the two plug-in libraries built from these sources.
#include <KxHostVersion.h>

// The title of the core's message window, by which the docker finds it.
const wchar_t* KxCommunicatorTitle();
