/*
 * Builds the JSON bodies a fake print service answers with for category lists, product lists and
 * product details, and scripts a sample catalogue into a KxFakePrintService. Catalogue records
 * carry their text under "ValueName". Product details are a "productinfo" object whose sale
 * properties and single part hold property elements, each a code plus its value serialized as
 * compact JSON text inside a string. ScriptSampleCatalogue ties these bodies to three service
 * methods keyed by website, category or product id, the category and product lists naming the ids
 * the detail answers are keyed by.
 */
#include "KxFakeCatalogue.h"

#include "KxFakePrintService.h"

#include <json/writer.h>

namespace kxtest {
namespace {

std::string Compact(const ::Json::Value& value) {
  ::Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return ::Json::writeString(builder, value);
}

::Json::Value Entries(const std::vector<std::string>& names) {
  ::Json::Value list(::Json::arrayValue);
  for (const auto& name : names) list.append(NamedEntry(name));
  return list;
}

::Json::Value Crafts(const std::vector<FakeCraftType>& types) {
  ::Json::Value typeList(::Json::arrayValue);
  for (const auto& type : types) {
    ::Json::Value typeEntry = NamedEntry(type.name);
    // Each craft type and craft carries a code besides its name; a craft's related code and mutex
    // group are written only when non-empty.
    typeEntry["ValueCode"] = type.code;
    ::Json::Value crafts(::Json::arrayValue);
    for (const auto& craft : type.crafts) {
      ::Json::Value craftEntry = NamedEntry(craft.name);
      craftEntry["ValueCode"] = craft.code;
      craftEntry["DefSelected"] = craft.defSelected;
      if (!craft.relatedCode.empty()) craftEntry["RelatedCode"] = craft.relatedCode;
      if (!craft.mutexGroup.empty()) craftEntry["MutexGroup"] = craft.mutexGroup;
      ::Json::Value props(::Json::arrayValue);
      for (const auto& prop : craft.props) {
        ::Json::Value propEntry = NamedEntry(prop.first);
        // A property's code joins its craft's code and its own name, e.g. craft "YJ" with property
        // "角度" gives "YJ-角度"; its values are plain named entries.
        propEntry["ValueCode"] = craft.code + "-" + prop.first;
        ::Json::Value values(::Json::arrayValue);
        for (const auto& value : prop.second) values.append(NamedEntry(value));
        propEntry["KxC_Base_CraftsProp"] = values;
        props.append(propEntry);
      }
      craftEntry["KxC_Base_Crafts"] = props;
      crafts.append(craftEntry);
    }
    typeEntry["KxC_Base_Crafts"] = crafts;
    typeList.append(typeEntry);
  }
  ::Json::Value value;
  // The whole crafts tree sits under one key, so it becomes a single property value.
  value["KxC_Base_CraftsType"] = typeList;
  return value;
}

::Json::Value Listed(const std::string& code, const ::Json::Value& entries) {
  ::Json::Value value;
  value[code] = entries;
  return value;
}

}  // namespace

::Json::Value NamedEntry(const std::string& name) {
  ::Json::Value entry(::Json::objectValue);
  entry["ValueName"] = name;
  return entry;
}

::Json::Value Property(const std::string& code, const ::Json::Value& value) {
  ::Json::Value element(::Json::objectValue);
  element["PropCode_Nvarchar"] = code;
  // The value goes in as a string of JSON text, not a nested object; e.g. Listed("Paper",
  // Entries({"300g铜版纸"})) becomes the string {"Paper":[{"ValueName":"300g铜版纸"}]}.
  element["Value_Nvarchar"] = Compact(value);
  return element;
}

::Json::Value CategoryContent(const std::vector<FakeCategory>& categories) {
  ::Json::Value list(::Json::arrayValue);
  for (const auto& category : categories) {
    ::Json::Value item(::Json::objectValue);
    item["SaleTypeId_Guid"] = category.id;
    item["SaleTypeName_Nvarchar"] = category.name;
    // Every category gets the type "1"; the sort field appears only when given.
    item["CategoryType_Int"] = "1";
    if (!category.sort.empty()) item["Sort_Int"] = category.sort;
    list.append(item);
  }
  ::Json::Value content;
  content["categoryinfo"] = list;
  return content;
}

::Json::Value ProductContent(const std::vector<FakeProduct>& products) {
  ::Json::Value list(::Json::arrayValue);
  for (const auto& product : products) {
    ::Json::Value item(::Json::objectValue);
    item["SaleProId_Guid"] = product.id;
    item["SaleProName_Nvarchar"] = product.name;
    item["Unit"] = product.unit;
    if (!product.sortIndex.empty()) item["SortIndex"] = product.sortIndex;
    list.append(item);
  }
  ::Json::Value content;
  content["productinfo"] = list;
  return content;
}

::Json::Value DetailsContent(const FakeDetails& details) {
  ::Json::Value sale(::Json::arrayValue);
  // Each list becomes a property only when non-empty, so clearing a FakeDetails field drops that
  // property altogether; bigProNum, a single string, is wrapped as a one-entry list.
  if (!details.modeNums.empty()) sale.append(Property("ModeNum", Listed("ModeNum", Entries(details.modeNums))));
  if (!details.workNums.empty()) sale.append(Property("WorkNum", Listed("WorkNum", Entries(details.workNums))));
  if (!details.productNums.empty())
    sale.append(Property("ProductNum", Listed("ProductNum", Entries(details.productNums))));
  if (!details.bigProNum.empty()) sale.append(Property("BigProNum", Listed("BigProNum", Entries({details.bigProNum}))));

  ::Json::Value parts(::Json::arrayValue);
  ::Json::Value part;
  ::Json::Value props(::Json::arrayValue);
  if (!details.papers.empty()) props.append(Property("Paper", Listed("Paper", Entries(details.papers))));
  if (!details.sides.empty()) props.append(Property("SingleSide", Listed("SingleSide", Entries(details.sides))));
  if (!details.sizes.empty()) {
    ::Json::Value sizes(::Json::arrayValue);
    for (const auto& size : details.sizes) {
      ::Json::Value entry = NamedEntry(size.name);
      entry["StandardSize"] = size.standardSize;
      if (!size.occupyCellCount.empty()) entry["OccupyCellCount"] = size.occupyCellCount;
      sizes.append(entry);
    }
    props.append(Property("ProductSize", Listed("ProductSize", sizes)));
  }
  if (!details.craftTypes.empty()) props.append(Property("Crafts", Crafts(details.craftTypes)));
  // All part properties go into one part, so the details always list exactly one part.
  part["salepartsprop"] = props;
  parts.append(part);

  ::Json::Value product;
  product["saleproudctprop"] = sale;
  product["productparts"] = parts;
  ::Json::Value content;
  content["productinfo"] = product;
  return content;
}

FakeDetails SampleCardDetails() {
  FakeDetails details;
  details.papers = {"300g铜版纸", "250g铜版纸"};
  details.sides = {"单面", "双面"};
  details.sizes = {{"90*54", "90*54", "2"}, {"90*50", "90*50", "1"}};
  details.modeNums = {"1,2,4"};
  details.workNums = {"100,200"};
  details.productNums = {"1000,2000,5000"};
  details.bigProNum = "10000-50000:10000";
  FakeCraft corner{"YJ", "圆角", false, "FM", "", {{"角度", {"4个", "2个"}}}};
  FakeCraft film{"FM", "覆膜", false, "", "UV", {{"类型", {"哑膜", "光膜"}}}};
  FakeCraft uv{"UV", "UV", false, "", "FM", {}};
  details.craftTypes = {{"T2", "表面", {film, uv}}, {"T1", "边角", {corner}}};
  return details;
}

void ScriptSampleCatalogue(KxFakePrintService& fake, const std::string& websiteId) {
  // Categories are keyed by websiteId; products by the category id and details by the product id
  // that the lists above hand out.
  fake.ScriptFor(
      "lorvantix.getcategorybywebsite", websiteId,
      KxFakeAnswer::Envelope(1, nullptr, CategoryContent({{"cat-card", "名片", "1"}, {"cat-flyer", "彩页", "2"}})));
  fake.ScriptFor(
      "lorvantix.getproductbycategory", "cat-card",
      KxFakeAnswer::Envelope(
          1, nullptr, ProductContent({{"pro-card", "普通名片", "张", "1"}, {"pro-special", "特种名片", "张", "2"}})));
  fake.ScriptFor("lorvantix.getproductbycategory", "cat-flyer",
                 KxFakeAnswer::Envelope(1, nullptr, ProductContent({{"pro-flyer", "单张彩页", "张", "1"}})));
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-card",
                 KxFakeAnswer::Envelope(1, nullptr, DetailsContent(SampleCardDetails())));
  // The special card reuses the card details with one paper and no work numbers or crafts, so its
  // answer lacks the WorkNum and Crafts properties.
  FakeDetails special = SampleCardDetails();
  special.papers = {"珠光纸"};
  special.workNums.clear();
  special.craftTypes.clear();
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-special",
                 KxFakeAnswer::Envelope(1, nullptr, DetailsContent(special)));
  // The flyer keeps the card's counts and crafts but has its own paper and one A4 size.
  FakeDetails flyer = SampleCardDetails();
  flyer.papers = {"157g铜版纸"};
  flyer.sizes = {{"A4", "210*297", "1"}};
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-flyer", KxFakeAnswer::Envelope(1, nullptr, DetailsContent(flyer)));
}

}  // namespace kxtest
