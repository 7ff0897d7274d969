#pragma once
// The local code page's narrow paths and names; their conversions to and
// from the host's wide texts are the utility layer's (KxWideText, KxNarrowText).
#include <KxTextConvert.h>

#include <string>

// The file name of a path, after its last separator.
std::string KxFileNameOf(const std::string& path);
