#pragma once
// One product category of a web site, with the products loaded for it.
#include "KxIText.h"

#include <vector>

struct KxProductInfo;

struct KxCategoryInfo {
  static constexpr int kNoSort = 99999;

  KxCategoryInfo() = default;
  KxCategoryInfo(const KxCategoryInfo&) = delete;
  KxCategoryInfo& operator=(const KxCategoryInfo&) = delete;
  ~KxCategoryInfo();

  KxI::KxIText SaleTypeId_Guid;  // sent back as "saletypeid"
  KxI::KxIText SaleTypeCode_Nvarchar;
  KxI::KxIText SaleTypeName_Nvarchar;  // shown to the user
  KxI::KxIText Title_Nvarchar;
  KxI::KxIText FileName_Nvarchar;
  KxI::KxIText KeyWord_Nvarchar;
  KxI::KxIText URL_Nvarchar;
  KxI::KxIText DescShow_Nvarchar;
  KxI::KxIText Remark_Nvarchar;
  int CategoryType = -1;
  int Sort = kNoSort;
  std::vector<KxProductInfo*> Products;  // owned
};
