#pragma once
// A product's finishing crafts as the catalogue delivers them: craft types,
// their crafts, each craft's options and the options' values.
#include "KxIText.h"

#include <json/value.h>

#include <vector>

struct KxCraftPropValue {
  KxCraftPropValue() = default;
  KxCraftPropValue(const KxCraftPropValue&) = delete;
  KxCraftPropValue& operator=(const KxCraftPropValue&) = delete;

  void FromJson(const Json::Value* in);

  KxI::KxIText ValueCode;
  KxI::KxIText Name;
};

struct KxCraftPropInfo {
  KxCraftPropInfo() = default;
  KxCraftPropInfo(const KxCraftPropInfo&) = delete;
  KxCraftPropInfo& operator=(const KxCraftPropInfo&) = delete;
  ~KxCraftPropInfo();

  void FromJson(const Json::Value* in);

  KxI::KxIText ValueCode;
  KxI::KxIText Name;
  std::vector<KxCraftPropValue*> Values;
};

struct KxCraftInfo {
  KxCraftInfo() = default;
  KxCraftInfo(const KxCraftInfo&) = delete;
  KxCraftInfo& operator=(const KxCraftInfo&) = delete;
  ~KxCraftInfo();

  void FromJson(const Json::Value* in);

  // Whether code is one of the craft's mutex group or related codes
  // (byte-exact).
  bool IsMutex(const char* code) const;
  bool IsRelated(const char* code) const;

  KxI::KxIText ValueCode;
  KxI::KxIText Name;
  bool DefSelected = false;
  bool IsRepeat = false;
  std::vector<KxI::KxIText> RelatedCode;
  std::vector<KxI::KxIText> MutexGroup;
  std::vector<KxCraftPropInfo*> Props;
};

struct KxCraftTypeInfo {
  KxCraftTypeInfo() = default;
  KxCraftTypeInfo(const KxCraftTypeInfo&) = delete;
  KxCraftTypeInfo& operator=(const KxCraftTypeInfo&) = delete;
  ~KxCraftTypeInfo();

  void FromJson(const Json::Value* in);

  KxI::KxIText ValueCode;
  KxI::KxIText Name;
  std::vector<KxCraftInfo*> Crafts;
};
