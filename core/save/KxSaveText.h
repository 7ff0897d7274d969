#pragma once
// Host texts (wide) and the local code page's narrow paths and names.
#include <string>

std::string KxNarrowText(const std::wstring& text);
std::wstring KxWideText(const std::string& text);
// The file name of a path, after its last separator.
std::string KxFileNameOf(const std::string& path);
