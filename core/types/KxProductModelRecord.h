#pragma once
// One product model as the facade holds it and the settings dialog edits it.
#include <string>

struct KxProductModelRecord {
  std::string ProductName;  // ANSI bytes, stored without conversion
  int ModelNumH = 0;        // models across
  int ModelNumV = 0;        // models down
  double ModelWidth = 0;    // millimetres
  double ModelHeight = 0;   // millimetres
};
