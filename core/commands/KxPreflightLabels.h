#pragma once
// The texts the preflight window shows for a document: its version and one
// entry "%d:%s" (page number, page name) per page.
#include <kxhost/Document.h>

#include <string>
#include <vector>

// 14 gives "X4", 105 "10", any other version its number; at most 10 characters.
std::wstring KxPreflightVersionLabel(long version);
// Each entry fits 100 characters with its terminator; a long name is cut,
// never the page number in front of it.
std::vector<std::wstring> KxPreflightPageLabels(const kxhost::Document& document);
