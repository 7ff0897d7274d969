/*
 * Converts the products-by-category request and response contents to and from JSON. The request
 * sends the web-site id, and sends the category id under "saletypeid". The response content fills
 * the caller's vector with a KxProductInfo allocated for each element of "productinfo". ToJson
 * writes that vector back out under the same field names.
 */
#include "KxIWebProductByCategory.h"

#include "KxCatalogueJson.h"
#include "KxIContentText.h"
#include "KxProductInfo.h"

#include <string>

namespace KxI {
namespace Web {

using namespace KxCatalogue;

void KxIWebProductByCategoryRequestContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["websiteid"] = ContentText::ToJson(WebsiteId);
  json["saletypeid"] = ContentText::ToJson(CategoryId);
}

void KxIWebProductByCategoryRequestContent::FromJson(const Json::Value* in) {
  ContentText::Read(WebsiteId, in, "websiteid");
  ContentText::Read(CategoryId, in, "saletypeid");
}

KxIContent* KxIWebProductByCategoryRequest::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebProductByCategoryRequestContent();
  created->FromJson(content);
  return created;
}

void KxIWebProductByCategoryResponseContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  // A null or empty target yields "productinfo": null, not an empty array.
  if (!Target || Target->empty()) {
    json["productinfo"] = Json::Value();
    return;
  }
  Json::Value list(Json::arrayValue);
  for (const KxProductInfo* product : *Target) {
    Json::Value item(Json::objectValue);
    item["SaleProId_Guid"] = ContentText::ToJson(product->SaleProId_Guid);
    item["SaleProCode_Nvarchar"] = ContentText::ToJson(product->SaleProCode_Nvarchar);
    item["SaleProName_Nvarchar"] = ContentText::ToJson(product->SaleProName_Nvarchar);
    // SaleProType_Int is kept as text in both directions. IsSpecial is written as a JSON boolean,
    // and SortIndex as decimal text, so 7 becomes "7".
    item["SaleProType_Int"] = ContentText::ToJson(product->SaleProType_Int);
    item["Remark_Nvarchar"] = ContentText::ToJson(product->Remark_Nvarchar);
    item["BlocId_Guid"] = ContentText::ToJson(product->BlocId_Guid);
    item["Unit"] = ContentText::ToJson(product->Unit);
    item["Productimg"] = ContentText::ToJson(product->Productimg);
    item["Remark"] = ContentText::ToJson(product->Remark);
    item["IsSpecial"] = product->IsSpecial;
    item["SortIndex"] = std::to_string(product->SortIndex);
    list.append(item);
  }
  json["productinfo"] = list;
}

void KxIWebProductByCategoryResponseContent::FromJson(const Json::Value* in) {
  fault_.clear();
  // No target means nothing is read; fault_ was already cleared, so Fault reports nothing for this
  // call.
  if (!in || in->isNull() || !Target) return;
  MemberOfKind(in, "productinfo", Json::arrayValue, "Content", &fault_);
  for (const Json::Value* element : Objects(in, "productinfo")) {
    auto* product = new KxProductInfo();
    ReadText(product->SaleProId_Guid, element, "SaleProId_Guid");
    ReadText(product->SaleProCode_Nvarchar, element, "SaleProCode_Nvarchar");
    ReadText(product->SaleProName_Nvarchar, element, "SaleProName_Nvarchar");
    ReadText(product->SaleProType_Int, element, "SaleProType_Int");
    ReadText(product->Remark_Nvarchar, element, "Remark_Nvarchar");
    ReadText(product->BlocId_Guid, element, "BlocId_Guid");
    ReadText(product->Unit, element, "Unit");
    ReadText(product->Productimg, element, "Productimg");
    ReadText(product->Remark, element, "Remark");
    // IsSpecial is set on every element, while SortIndex is set only when its text is present.
    product->IsSpecial = JsonRead::Boolean(element, "IsSpecial");
    // With a SortIndex, the product is placed by InsertSorted on that key; without one, it is
    // appended at the end in arrival order.
    if (JsonRead::Text(element, "SortIndex")) {
      product->SortIndex = JsonRead::Decimal(element, "SortIndex");
      InsertSorted(*Target, product, product->SortIndex, [](const KxProductInfo* p) { return p->SortIndex; });
    } else {
      Target->push_back(product);
    }
  }
}

}  // namespace Web
}  // namespace KxI
