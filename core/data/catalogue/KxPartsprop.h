#pragma once
// One option value of a product (a paper, a face type, a count, a
// quantity), and a product size with its measurements.
#include "KxIText.h"

#include <json/value.h>

class KxPartsprop {
 public:
  KxPartsprop() = default;
  explicit KxPartsprop(const char* value) { Value.Set(value); }
  KxPartsprop(const KxPartsprop&) = delete;
  KxPartsprop& operator=(const KxPartsprop&) = delete;
  virtual ~KxPartsprop() = default;

  // The display-name rule into Value.
  virtual void FromJson(const Json::Value* in);

  KxI::KxIText Value;
};

class KxSizeItem : public KxPartsprop {
 public:
  // "ValueAlias" (kept even when empty; the value when not empty), else
  // "ValueName"; "StandardSize" with its two numbers; "OccupyCellCount".
  void FromJson(const Json::Value* in) override;

  // The first two numbers in a text such as '90*54' or '210x297mm', read
  // in the C locale whatever the process's locale; a missing one is 0.
  static void ParseStandardSize(const char* text, double* width, double* height);

  KxI::KxIText Alias;
  KxI::KxIText StandardSize;
  double Width = 0;
  double Height = 0;
  KxI::KxIText OccupyCellCount;
};
