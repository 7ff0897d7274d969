#pragma once
// The one rule for names from outside (a contract's FileName, an update
// package's file and folder names) that become part of a path on disk.
#include <string>

// True when the name is one plain file name: not empty, "." or "..", without
// "/", "\" or ":", and without control characters (0x00 to 0x1F and 0x7F),
// which Windows forbids in file names.
bool KxIsPlainFileName(const std::string& name);
