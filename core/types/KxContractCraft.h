#pragma once
// One craft of a document's contract data, texts in the ANSI code page.
#include <string>

struct KxContractCraft {
  std::string CateCode;
  std::string CateName;
  std::string Code;
  std::string Name;
  std::string Props;
  std::string Codes;
  bool IsPrint = false;
  bool IsRemark = false;
};
