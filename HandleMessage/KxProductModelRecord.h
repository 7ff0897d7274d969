#pragma once
// One product model: as the core's facade holds it and its settings dialog
// edits it, and as the docker keeps it for its product choice.
#include <string>

struct KxProductModelRecord {
  std::string ProductName;  // ANSI code-page bytes, stored and shown without conversion
  int ModelNumH = 0;        // models across
  int ModelNumV = 0;        // models down
  double ModelWidth = 0;    // millimetres
  double ModelHeight = 0;   // millimetres
};
