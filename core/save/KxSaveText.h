#pragma once
// The local code page's narrow paths and names; their conversions to and
// from the host's wide texts are the utility layer's (KxWideText, KxNarrowText).
#include <KxTextConvert.h>

#include <string>

// Why a narrow path cannot be given to the host as it is: its name does not
// convert to the host's wide text without loss. Empty when it can; `wide`
// receives the converted path either way.
std::string KxWhyNoHostPath(const std::string& path, std::wstring* wide);

// The host's wide path for a narrow one; a name that does not convert
// without loss raises the host error for it, so nothing is written under a
// substitute name.
std::wstring KxHostPath(const std::string& path);

// The file name of a path, after its last separator.
std::string KxFileNameOf(const std::string& path);
