#pragma once
// One product model as the docker keeps it for its product choice.
#include <string>

namespace KxC::Quillmark::Communication {

struct KxProductModelRecord {
  std::string ProductName;  // local 8-bit code page
  int ModelNumH = 0;        // models across
  int ModelNumV = 0;        // models down
  double ModelWidth = 0;    // millimetres
  double ModelHeight = 0;
};

}  // namespace KxC::Quillmark::Communication
