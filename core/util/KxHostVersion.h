#pragma once
// The one setting that differs between the two plug-in libraries built from
// these sources: the host's major version (16 for X6, 14 for X4). Each plug-in
// library defines it in its own small source file.

int KxHostVersion();
