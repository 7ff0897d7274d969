#pragma once
// One product of a category; its option lists and craft tree are filled by
// the product-details answer.
#include "KxCraftInfo.h"
#include "KxIText.h"
#include "KxPartsprop.h"

#include <vector>

struct KxProductInfo {
  static constexpr int kNoSort = 99999;

  KxProductInfo() = default;
  KxProductInfo(const KxProductInfo&) = delete;
  KxProductInfo& operator=(const KxProductInfo&) = delete;
  ~KxProductInfo();

  KxI::KxIText SaleProId_Guid;  // sent back as "saleproid"
  KxI::KxIText SaleProCode_Nvarchar;
  KxI::KxIText SaleProName_Nvarchar;  // shown to the user
  KxI::KxIText BlocId_Guid;
  KxI::KxIText Unit;
  KxI::KxIText Productimg;
  KxI::KxIText Remark;
  KxI::KxIText Remark_Nvarchar;
  KxI::KxIText SaleProType_Int;
  bool IsSpecial = false;
  int SortIndex = kNoSort;

  // Owned option lists.
  std::vector<KxPartsprop*> Paper;
  std::vector<KxPartsprop*> SingleSide;
  std::vector<KxPartsprop*> ModeNum;
  std::vector<KxPartsprop*> WorkNum;
  std::vector<KxPartsprop*> ProductNum;
  std::vector<KxPartsprop*> BigProNum;
  std::vector<KxSizeItem*> ProductSize;
  std::vector<KxCraftTypeInfo*> CraftTypes;

  bool DetailsLoaded = false;
};
