#include "KxCategoryInfo.h"

#include "KxCatalogueJson.h"
#include "KxProductInfo.h"

// Deletes the products the category owns.
KxCategoryInfo::~KxCategoryInfo() { KxCatalogue::DeleteAll(Products); }
