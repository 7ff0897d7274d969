#pragma once
// The twenty print problems a preflight check reports, with their display names.
#include <vector>

using KxPreflightProblemType = int;

constexpr int kxFirstProblemType = 1;
constexpr int kxLastProblemType = 20;

// The display name of a problem type; null outside 1 to 20.
const wchar_t* KxProblemTypeName(int type);
// Types 3 (OLE objects) and 20 (live text) are shown in red.
bool KxProblemTypeHighlighted(int type);
// 1 to 20, ascending: what "all types" means when removing.
std::vector<int> FillAllProblemTypes();
