#pragma once
// The one setting that differs between the two plug-in libraries built from
// these sources: the host's major version (16 for X6, 14 for X4). Each plug-in
// library defines KxHostVersion() in its own small source file.

int KxHostVersion();

// The title of the core's message window, by which the docker finds it.
const wchar_t* KxCommunicatorTitle();
