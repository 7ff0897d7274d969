/*
 * Turns the category request and response contents to and from JSON. The request carries the
 * web-site id and a business type, but FromJson reads back only the id. The response content never
 * owns its list. FromJson allocates a KxCategoryInfo with new for each element of "categoryinfo"
 * and hands the pointer to the caller's target vector, and ToJson writes that same vector back
 * out.
 */
#include "KxIWebCategory.h"

#include "KxCatalogueJson.h"
#include "KxCategoryInfo.h"
#include "KxIContentText.h"

#include <string>

namespace KxI {
namespace Web {

using namespace KxCatalogue;

void KxIWebCategoryRequestContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["websiteid"] = ContentText::ToJson(WebsiteId);
  // Written as a JSON integer, unlike the texts around it.
  json["bussinesstype"] = BusinessType;
}

void KxIWebCategoryRequestContent::FromJson(const Json::Value* in) { ContentText::Read(WebsiteId, in, "websiteid"); }

KxIContent* KxIWebCategoryRequest::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebCategoryRequestContent();
  created->FromJson(content);
  return created;
}

void KxIWebCategoryResponseContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  // A null or empty target gives "categoryinfo": null rather than an empty array.
  if (!Target || Target->empty()) {
    json["categoryinfo"] = Json::Value();
    return;
  }
  Json::Value list(Json::arrayValue);
  for (const KxCategoryInfo* category : *Target) {
    Json::Value item(Json::objectValue);
    item["SaleTypeId_Guid"] = ContentText::ToJson(category->SaleTypeId_Guid);
    item["SaleTypeCode_Nvarchar"] = ContentText::ToJson(category->SaleTypeCode_Nvarchar);
    item["SaleTypeName_Nvarchar"] = ContentText::ToJson(category->SaleTypeName_Nvarchar);
    item["Title_Nvarchar"] = ContentText::ToJson(category->Title_Nvarchar);
    item["FileName_Nvarchar"] = ContentText::ToJson(category->FileName_Nvarchar);
    item["KeyWord_Nvarchar"] = ContentText::ToJson(category->KeyWord_Nvarchar);
    // Integer fields go out as decimal text, so Sort 3 becomes "3". This matches how FromJson
    // reads them, through JsonRead::Text and then Decimal.
    item["CategoryType_Int"] = std::to_string(category->CategoryType);
    item["Sort_Int"] = std::to_string(category->Sort);
    item["URL_Nvarchar"] = ContentText::ToJson(category->URL_Nvarchar);
    item["DescShow_Nvarchar"] = ContentText::ToJson(category->DescShow_Nvarchar);
    item["Remark_Nvarchar"] = ContentText::ToJson(category->Remark_Nvarchar);
    list.append(item);
  }
  json["categoryinfo"] = list;
}

void KxIWebCategoryResponseContent::FromJson(const Json::Value* in) {
  fault_.clear();
  // Without a target there is nowhere to put the categories, so nothing is read and Fault stays
  // empty.
  if (!in || in->isNull() || !Target) return;
  MemberOfKind(in, "categoryinfo", Json::arrayValue, "Content", &fault_);
  for (const Json::Value* element : Objects(in, "categoryinfo")) {
    auto* category = new KxCategoryInfo();
    ReadText(category->SaleTypeId_Guid, element, "SaleTypeId_Guid");
    ReadText(category->SaleTypeName_Nvarchar, element, "SaleTypeName_Nvarchar");
    ReadText(category->SaleTypeCode_Nvarchar, element, "SaleTypeCode_Nvarchar");
    ReadText(category->Title_Nvarchar, element, "Title_Nvarchar");
    ReadText(category->FileName_Nvarchar, element, "FileName_Nvarchar");
    ReadText(category->KeyWord_Nvarchar, element, "KeyWord_Nvarchar");
    ReadText(category->URL_Nvarchar, element, "URL_Nvarchar");
    ReadText(category->DescShow_Nvarchar, element, "DescShow_Nvarchar");
    ReadText(category->Remark_Nvarchar, element, "Remark_Nvarchar");
    // CategoryType keeps the value KxCategoryInfo starts with when this member has no text.
    if (JsonRead::Text(element, "CategoryType_Int"))
      category->CategoryType = JsonRead::Decimal(element, "CategoryType_Int");
    // Only categories with a Sort_Int are placed by InsertSorted on the Sort key. A category
    // without one is appended to the end in the order it arrives.
    if (JsonRead::Text(element, "Sort_Int")) {
      category->Sort = JsonRead::Decimal(element, "Sort_Int");
      InsertSorted(*Target, category, category->Sort, [](const KxCategoryInfo* c) { return c->Sort; });
    } else {
      Target->push_back(category);
    }
  }
}

}  // namespace Web
}  // namespace KxI
