// Reading the catalogue answers into their records: sort order, the value
// rules of each member, option texts parsed a second time, and elements
// the reader must skip.
#include "KxCatalogueJson.h"
#include "KxCategoryInfo.h"
#include "KxFakeCatalogue.h"
#include "KxIWebCategory.h"
#include "KxIWebProductByCategory.h"
#include "KxIWebProductByProid.h"
#include "KxProductInfo.h"
#include "KxSplitText.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <memory>
#include <string>
#include <vector>

using namespace KxI::Web;
using kxtest::NamedEntry;
using kxtest::Property;

namespace {

// Returns the value even when parsing fails, but the failed expectation prints the text so the bad
// row can be found.
Json::Value Parse(const char* text) {
  Json::Value value;
  Json::Reader reader;
  EXPECT_TRUE(reader.parse(text, value)) << text;
  return value;
}

// A null text prints as "<null>", so an expectation can tell a missing value from an empty one.
std::string Text(const KxI::KxIText& text) { return text.IsNull() ? "<null>" : text.Get(); }

template <class T>
std::vector<std::string> Values(const std::vector<T*>& list) {
  std::vector<std::string> values;
  for (const T* item : list) values.push_back(Text(item->Value));
  return values;
}

// Owns the records a reader adds and frees them through KxCatalogue::DeleteAll when the scope
// ends, even when a failed ASSERT returns early.
struct Categories {
  ~Categories() { KxCatalogue::DeleteAll(list); }
  std::vector<KxCategoryInfo*> list;
};

struct Products {
  ~Products() { KxCatalogue::DeleteAll(list); }
  std::vector<KxProductInfo*> list;
};

// Wraps the content in a success envelope with Status 1 and reads it into the target. Records are
// added to whatever the list already holds.
void ReadCategories(const char* content, std::vector<KxCategoryInfo*>* target) {
  KxIWebCategoryResponse response;
  response.SetTarget(target);
  const Json::Value envelope = Parse((std::string(R"({"Status":1,"Content":)") + content + "}").c_str());
  response.FromJson(&envelope);
  EXPECT_EQ(nullptr, response.GetContent()) << "the answer lives in the target, not in the response";
}

void ReadProducts(const char* content, std::vector<KxProductInfo*>* target) {
  KxIWebProductByCategoryResponse response;
  response.SetTarget(target);
  const Json::Value envelope = Parse((std::string(R"({"Status":1,"Content":)") + content + "}").c_str());
  response.FromJson(&envelope);
}

// The details of one product from sale properties and part properties.
void ReadDetails(KxProductInfo* product, const Json::Value& saleProps, const Json::Value& partProps) {
  // Sale properties go directly under productinfo. Part properties go inside the one element of
  // productparts.
  Json::Value content;
  content["productinfo"]["saleproudctprop"] = saleProps;
  Json::Value part;
  part["salepartsprop"] = partProps;
  content["productinfo"]["productparts"].append(part);
  KxIWebProductByProidResponse response;
  response.SetTarget(product);
  Json::Value envelope;
  envelope["Status"] = 1;
  envelope["Content"] = content;
  response.FromJson(&envelope);
}

// An empty brace list still gives an empty array, not a null value.
Json::Value Array(std::initializer_list<Json::Value> items) {
  Json::Value array(Json::arrayValue);
  for (const auto& item : items) array.append(item);
  return array;
}

// Puts the entries under their property code, the shape that a Value_Nvarchar text has once it is
// parsed.
Json::Value Listed(const char* code, const Json::Value& entries) {
  Json::Value value;
  value[code] = entries;
  return value;
}

}  // namespace

// Of the seven elements only the four objects become records; null, 5 and "text" are skipped.
TEST(CatalogueAnswers, CategoriesAreInsertedBySortValueAndOthersAppended) {
  Categories categories;
  ReadCategories(R"({"categoryinfo":[
        {"SaleTypeId_Guid":"c3","SaleTypeName_Nvarchar":"三","Sort_Int":"3","CategoryType_Int":"7"},
        {"SaleTypeId_Guid":"c1","Sort_Int":"1"},
        null, 5, "text",
        {"SaleTypeId_Guid":"cx","Sort_Int":null},
        {"SaleTypeId_Guid":"c2","Sort_Int":"2","Title_Nvarchar":["mistyped"]}]})",
                 &categories.list);
  // Sorted by Sort_Int the order is c1, c2, c3. cx, whose Sort_Int is null, takes the sort value
  // 99999 and goes last.
  ASSERT_EQ(4u, categories.list.size());
  std::vector<std::string> order;
  for (const auto* category : categories.list) order.push_back(Text(category->SaleTypeId_Guid));
  EXPECT_EQ((std::vector<std::string>{"c1", "c2", "c3", "cx"}), order);
  EXPECT_EQ(99999, categories.list[3]->Sort);
  EXPECT_EQ(7, categories.list[2]->CategoryType);
  EXPECT_EQ(-1, categories.list[0]->CategoryType) << "absent keeps the new record's value";
  EXPECT_EQ("三", Text(categories.list[2]->SaleTypeName_Nvarchar));
  // A member of the wrong kind, here an array for Title_Nvarchar, leaves that text null without
  // dropping the record.
  EXPECT_TRUE(categories.list[1]->Title_Nvarchar.IsNull());
  EXPECT_TRUE(categories.list[0]->SaleTypeName_Nvarchar.IsNull());

  // Answers add to the list; one without "categoryinfo" adds nothing.
  ReadCategories(R"({"other":1})", &categories.list);
  // c0 sorts before c1, so a later answer is merged into the existing order rather than appended
  // at the end.
  ReadCategories(R"({"categoryinfo":[{"SaleTypeId_Guid":"c0","Sort_Int":"0"}]})", &categories.list);
  EXPECT_EQ(5u, categories.list.size());
  EXPECT_EQ("c0", Text(categories.list[0]->SaleTypeId_Guid));
}

TEST(CatalogueAnswers, ProductsKeepArrivalOrderForEqualSortAndCompareTheDefault) {
  Products products;
  // SortIndex compares as a number. -2 comes first, then a and b with an equal 5 in the order they
  // arrived, then the record with no SortIndex, whose default lies between 5 and 100000.
  ReadProducts(R"({"productinfo":[
        {"SaleProId_Guid":"a","SortIndex":"5"},
        {"SaleProId_Guid":"none"},
        {"SaleProId_Guid":"b","SortIndex":"5"},
        {"SaleProId_Guid":"big","SortIndex":"100000"},
        {"SaleProId_Guid":"neg","SortIndex":"-2"}]})",
               &products.list);
  std::vector<std::string> order;
  for (const auto* product : products.list) order.push_back(Text(product->SaleProId_Guid));
  EXPECT_EQ((std::vector<std::string>{"neg", "a", "b", "none", "big"}), order);
}

TEST(CatalogueAnswers, IsSpecialFollowsJsoncppsBooleanRule) {
  const struct {
    const char* member;
    bool special;
  } rows[] = {
      {R"("IsSpecial":"0")", true},  // a non-empty text
      {R"("IsSpecial":"")", false},  {R"("IsSpecial":0)", false},    {R"("IsSpecial":2)", true},
      {R"("IsSpecial":true)", true}, {R"("IsSpecial":null)", false}, {R"("Other":1)", false},
  };
  // In the rows, a text counts as true when it is not empty (so "0" is true), a number when it is
  // not zero, and null or an absent member gives false. Each row reads into its own list, so
  // exactly one record comes back.
  for (const auto& row : rows) {
    Products products;
    ReadProducts((std::string(R"({"productinfo":[{)") + row.member + "}]}").c_str(), &products.list);
    ASSERT_EQ(1u, products.list.size());
    EXPECT_EQ(row.special, products.list[0]->IsSpecial) << row.member;
  }
}

TEST(CatalogueAnswers, CategoryRequestAlwaysSendsBusinessTypeOne) {
  KxIWebCategoryRequestContent content;
  content.SetWebsiteId("site");
  // ToJson ignores the 9 set here and writes 1, while the site id passes through as set.
  content.SetBusinessType(9);
  KxIWebCategoryRequest request;
  request.SetContent(&content);
  Json::Value json;
  request.ToJson(&json);
  EXPECT_EQ(1, json["Content"]["bussinesstype"].asInt());
  EXPECT_EQ("site", json["Content"]["websiteid"].asString());
}

TEST(CatalogueAnswers, SplitTextKeepsInnerEmptyPiecesOnly) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } rows[] = {
      {"a,b,c", {"a", "b", "c"}}, {"a,,b,", {"a", "", "b"}}, {",a", {"", "a"}}, {"", {}}, {",", {""}},
  };
  // Pieces are cut at each separator. A trailing empty piece is dropped but leading and inner ones
  // are kept. So "a,,b," gives three pieces, "," gives one empty piece and "" gives none.
  for (const auto& row : rows) {
    std::vector<KxI::KxIText> list;
    SplitText(row.text, ',', list);
    std::vector<std::string> pieces;
    for (const auto& piece : list) pieces.push_back(piece.Get());
    EXPECT_EQ(row.pieces, pieces) << row.text;
  }
}

TEST(CatalogueAnswers, QuantityRangesExpandOnlyWhenSoundAndWhole) {
  const struct {
    const char* text;
    std::vector<std::string> values;
  } rows[] = {
      {"1000-3000:1000", {"1000", "2000", "3000"}},
      {"1000-3000\xEF\xBC\x9A"
       "1000",
       {"1000", "2000", "3000"}},  // full-width colon
      {"1000-2500:1000", {"1000", "2000"}},
      {"3000-1000:500", {}},
      {"1000-3000:1000 pcs", {}},
      {"1000-3000:0", {}},      // would never end
      {"1-99999999999:1", {}},  // beyond int
      {"1-10001:1", {}},        // over 10,000 values
      {"", {}},
  };
  // A range reads start-end:step, with either an ASCII or a full-width colon. It lists start,
  // start plus step and so on while the value stays within end, so 1000-2500:1000 stops at 2000
  // because 3000 passes 2500. Extra text, a start above the end, a zero step, numbers beyond int
  // or more values than the bound all give nothing.
  for (const auto& row : rows) {
    std::vector<KxPartsprop*> list;
    ExpandQuantityRange(row.text, list, KxIWebProductByProidResponseContent::kMaxRangeValues);
    EXPECT_EQ(row.values, Values(list)) << row.text;
    // The expansion adds heap records that the caller frees, so each row frees its own list before
    // the next row.
    KxCatalogue::DeleteAll(list);
  }
  std::vector<KxPartsprop*> largest;  // exactly at the bound
  // 1-10000:1 gives exactly 10000 values and is kept, so the bound admits its own count and
  // refuses only one more.
  ExpandQuantityRange("1-10000:1", largest, KxIWebProductByProidResponseContent::kMaxRangeValues);
  EXPECT_EQ(10000u, largest.size());
  KxCatalogue::DeleteAll(largest);
}

TEST(CatalogueAnswers, SalePropertiesSplitCountsAndTakeTheLastRange) {
  KxProductInfo product;
  Json::Value modeEntries =
      Array({NamedEntry("1,2,4"), NamedEntry("8"), Json::Value(), Json::Value(Json::objectValue)});
  // The null entry and the empty-object entry are skipped. Within one BigProNum property only the
  // last range counts, so 1-3:1 leaves nothing. The trailing elements add nothing and do not stop
  // the read: an unknown code, a null, a value that is not JSON, one without PropCode_Nvarchar,
  // and one whose list is a number.
  ReadDetails(
      &product,
      Array({Property("ModeNum", Listed("ModeNum", modeEntries)),
             Property("WorkNum", Listed("WorkNum", Array({NamedEntry("100")}))),
             Property("ProductNum", Listed("ProductNum", Array({NamedEntry("1000,2000")}))),
             Property("BigProNum", Listed("BigProNum", Array({NamedEntry("1-3:1"), NamedEntry("10000-20000:10000")}))),
             Property("Unknown", Listed("Unknown", Array({NamedEntry("x")}))), Json::Value(),
             Parse(R"({"PropCode_Nvarchar":"WorkNum","Value_Nvarchar":"not json"})"),
             Parse(R"({"Value_Nvarchar":"{\"WorkNum\":[{\"ValueName\":\"7\"}]}"})"),
             Parse(R"({"PropCode_Nvarchar":"WorkNum","Value_Nvarchar":"{\"WorkNum\":5}"})")}),
      Json::Value(Json::arrayValue));
  EXPECT_EQ((std::vector<std::string>{"1", "2", "4", "8"}), Values(product.ModeNum));
  EXPECT_EQ((std::vector<std::string>{"100"}), Values(product.WorkNum));
  EXPECT_EQ((std::vector<std::string>{"1000", "2000"}), Values(product.ProductNum));
  EXPECT_EQ((std::vector<std::string>{"10000", "20000"}), Values(product.BigProNum));
}

TEST(CatalogueAnswers, PartPropertiesReadOptionsSizesAndAliases) {
  KxProductInfo product;
  // A non-empty ValueAlias is stored as the option's text instead of ValueName. An empty alias
  // falls back to the name, as 250g shows, and an entry holding only an alias keeps that alias.
  Json::Value aliased = NamedEntry("300g");
  aliased["ValueAlias"] = "300克";
  Json::Value emptyAlias = NamedEntry("250g");
  emptyAlias["ValueAlias"] = "";
  Json::Value sizeWithEmptyAlias = NamedEntry("名片");
  sizeWithEmptyAlias["ValueAlias"] = "";
  // For a size, StandardSize becomes Width 90 and Height 54, and the empty alias is kept as its
  // own empty text rather than replaced by the name.
  sizeWithEmptyAlias["StandardSize"] = "90*54";
  sizeWithEmptyAlias["OccupyCellCount"] = "2";
  Json::Value aliasOnly(Json::objectValue);
  aliasOnly["ValueAlias"] = "只有别名";
  ReadDetails(&product, Json::Value(),
              Array({Property("Paper",
                              Listed("Paper", Array({aliased, emptyAlias, Json::Value(Json::objectValue), aliasOnly}))),
                     Property("Paper", Listed("Paper", Array({NamedEntry("珠光纸")}))),
                     Property("SingleSide", Listed("SingleSide", Array({NamedEntry("双面")}))),
                     Property("ProductSize", Listed("ProductSize", Array({sizeWithEmptyAlias})))}));
  // Two "Paper" elements add both sets; an entry with no name is skipped.
  EXPECT_EQ((std::vector<std::string>{"300克", "250g", "只有别名", "珠光纸"}), Values(product.Paper));
  EXPECT_EQ((std::vector<std::string>{"双面"}), Values(product.SingleSide));
  ASSERT_EQ(1u, product.ProductSize.size());
  const KxSizeItem* size = product.ProductSize[0];
  EXPECT_EQ("名片", Text(size->Value));
  EXPECT_EQ("", Text(size->Alias)) << "an empty alias is still stored";
  EXPECT_EQ("2", Text(size->OccupyCellCount));
  EXPECT_EQ(90, size->Width);
  EXPECT_EQ(54, size->Height);
}

TEST(CatalogueAnswers, StandardSizeReadsTheFirstTwoNumbers) {
  const struct {
    const char* text;
    double width, height;
  } rows[] = {
      {"90*54", 90, 54}, {"210x297mm", 210, 297},     {"A3", 3, 0},      {"", 0, 0},
      {"-5*-3", 5, 3},   {"88.5X54.25", 88.5, 54.25}, {"1e2*3", 100, 3},
  };
  // The first number gives the width and the next one the height; each may have a fraction and an
  // exponent. Letters, x, * and minus signs only separate numbers, so "A3" gives 3 and 0, and
  // "-5*-3" gives 5 and 3.
  for (const auto& row : rows) {
    // Starting both at -1 shows that both outputs are always written, with 0 when a number is not
    // found.
    double width = -1, height = -1;
    KxSizeItem::ParseStandardSize(row.text, &width, &height);
    EXPECT_EQ(row.width, width) << row.text;
    EXPECT_EQ(row.height, height) << row.text;
  }
}

TEST(CatalogueAnswers, CraftTreeRulesAndDefaults) {
  KxProductInfo product;
  // A's nested crafts become its Props, and each Props entry takes its KxC_Base_CraftsProp entries
  // as values. The null value is skipped.
  Json::Value crafts = Parse(R"({"KxC_Base_CraftsType":[{"ValueName":"表面","ValueCode":"T","KxC_Base_Crafts":[
        {"ValueName":"A","ValueCode":"A","DefSelected":true,"MutexGroup":"B,C","RelatedCode":"D",
         "KxC_Base_Crafts":[{"ValueName":"类型","ValueCode":"P","KxC_Base_CraftsProp":[{"ValueName":"哑膜","ValueCode":"v1"},null]}]},
        {"ValueName":"B","DefSelected":"true","IsRepeat":"True"},
        {"ValueName":"C","DefSelected":"True"},
        {"ValueName":"D","DefSelected":1},
        {"ValueName":"E","DefSelected":"1"}]}]})");
  ReadDetails(&product, Json::Value(), Array({Property("Crafts", crafts)}));
  ASSERT_EQ(1u, product.CraftTypes.size());
  const auto& list = product.CraftTypes[0]->Crafts;
  ASSERT_EQ(5u, list.size());
  std::vector<bool> defaults;
  for (const auto* craft : list) defaults.push_back(craft->DefSelected);
  // DefSelected is true only for JSON true or the exact text "true". "True", 1 and "1" all read as
  // false, and B's IsRepeat of "True" is false too.
  EXPECT_EQ((std::vector<bool>{true, true, false, false, false}), defaults);
  EXPECT_FALSE(list[1]->IsRepeat);

  const KxCraftInfo* a = list[0];
  // MutexGroup is split at commas and matched case-sensitively. RelatedCode is kept apart, so D is
  // related to A but is not in its mutex group.
  EXPECT_TRUE(a->IsMutex("B"));
  EXPECT_TRUE(a->IsMutex("C"));
  EXPECT_FALSE(a->IsMutex("b"));
  EXPECT_FALSE(a->IsMutex("D"));
  EXPECT_TRUE(a->IsRelated("D"));
  EXPECT_FALSE(list[1]->IsMutex("A")) << "an empty group holds nothing";
  ASSERT_EQ(1u, a->Props.size());
  EXPECT_EQ("类型", Text(a->Props[0]->Name));
  ASSERT_EQ(1u, a->Props[0]->Values.size());
  EXPECT_EQ("哑膜", Text(a->Props[0]->Values[0]->Name));
  EXPECT_EQ("v1", Text(a->Props[0]->Values[0]->ValueCode));
}

TEST(CatalogueAnswers, RefusalsAndMissingTargetsWriteNothing) {
  Categories categories;
  KxIWebCategoryResponse refused;
  refused.SetTarget(&categories.list);
  const Json::Value envelope =
      Parse(R"({"Status":0,"Message":"no","Content":{"categoryinfo":[{"SaleTypeId_Guid":"c"}]}})");
  // Status 0 is a refusal: its content is not read, even though it holds a category.
  refused.FromJson(&envelope);
  EXPECT_TRUE(categories.list.empty());

  KxIWebProductByProidResponse noTarget;
  const Json::Value details = Parse(R"({"Status":1,"Content":{"productinfo":{"saleproudctprop":[]}}})");
  // With no target the response still reads the envelope's Status.
  noTarget.FromJson(&details);  // nothing to fill, nothing touched
  EXPECT_EQ(1, noTarget.GetStatus());
}

// What the catalogue reading takes for empty (no content, a list or member
// that is absent or null, lists inside the details that are missing or of
// another kind, entries without a name) is read silently, and whatever
// else the answer held is kept. Only a "categoryinfo" or "productinfo" of
// another kind, from which nothing at all can be read, is the service's
// fault.
TEST(CatalogueAnswers, OnlyAListOfAnotherKindIsTheServicesFault) {
  // Builds a details envelope from the sale and part property lists given as raw JSON text.
  auto details = [](const std::string& salePropsJson, const std::string& partPropsJson) {
    return R"({"Status":1,"Content":{"productinfo":{"saleproudctprop":)" + salePropsJson +
           R"(,"productparts":[{"salepartsprop":)" + partPropsJson + "}]}}}";
  };
  const std::string paper = R"({"PropCode_Nvarchar":"Paper","Value_Nvarchar":"{\"Paper\":[{\"ValueName\":\"纸\"}]}"})";
  const std::string modes =
      R"({"PropCode_Nvarchar":"ModeNum","Value_Nvarchar":"{\"ModeNum\":[{\"ValueName\":\"1,2\"}]}"})";
  const struct {
    char level;  // c categories, p products, d details
    std::string envelope;
    std::string fault;
    // For details this is the sum of the values across the eight lists, so the modes text "1,2"
    // counts 2 and the paper counts 1.
    size_t added;  // records, or the details' values
  } rows[] = {
      {'c', R"({"Status":1})", "", 0},
      {'c', R"({"Status":"1","Content":null})", "", 0},
      {'c', R"({"Status":1,"Content":"categoryinfo"})", "", 0},
      {'c', R"({"Status":1,"Content":{"categories":[{"SaleTypeId_Guid":"c"}]}})", "", 0},
      {'c', R"({"Status":1,"Content":{"categoryinfo":null}})", "", 0},
      {'c', R"({"Status":1,"Content":{"categoryinfo":[]}})", "", 0},
      {'c', R"({"Status":1,"Content":{"categoryinfo":[1,"c",null]}})", "", 0},
      {'c', R"({"Status":1,"Content":{"categoryinfo":[1,{"SaleTypeId_Guid":"c"},null]}})", "", 1},
      {'c', R"({"Status":1,"Content":{"categoryinfo":{"SaleTypeId_Guid":"c"}}})", "Content.categoryinfo 应为数组", 0},
      {'c', R"({"Status":1,"Content":{"categoryinfo":"c"}})", "Content.categoryinfo 应为数组", 0},
      {'c', R"({"Status":0,"Message":"no","Content":{"categoryinfo":5}})", "", 0},
      {'p', R"({"Status":1})", "", 0},
      {'p', R"({"Status":1,"Content":{}})", "", 0},
      {'p', R"({"Status":1,"Content":{"productinfo":null}})", "", 0},
      {'p', R"({"Status":1,"Content":{"productinfo":[[{"SaleProId_Guid":"p"}]]}})", "", 0},
      {'p', R"({"Status":1,"Content":{"productinfo":"p"}})", "Content.productinfo 应为数组", 0},
      {'d', R"({"Status":1,"Content":null})", "", 0},
      {'d', R"({"Status":1,"Content":{}})", "", 0},
      {'d', R"({"Status":1,"Content":{"productinfo":null}})", "", 0},
      {'d', R"({"Status":1,"Content":{"productinfo":[]}})", "Content.productinfo 应为对象", 0},
      {'d', R"({"Status":1,"Content":{"productinfo":"p"}})", "Content.productinfo 应为对象", 0},
      // No sale properties, no parts, a part without its properties.
      {'d', R"({"Status":1,"Content":{"productinfo":{"productparts":[{"salepartsprop":[)" + paper + "]}]}}}", "", 1},
      {'d', R"({"Status":1,"Content":{"productinfo":{"saleproudctprop":[)" + modes + R"(],"productparts":{}}}})", "",
       2},
      {'d',
       R"({"Status":1,"Content":{"productinfo":{"saleproudctprop":[)" + modes +
           R"(],"productparts":[{},{"salepartsprop":[)" + paper + "]}]}}}",
       "", 3},
      // Lists the value texts name that are missing, of another kind or
      // unnamed give nothing; the paper read before them stays.
      {'d', details(R"([{"PropCode_Nvarchar":"WorkNum","Value_Nvarchar":"{\"WorkNum\":5}"}])", "[" + paper + "]"), "",
       1},
      {'d', details(R"([{"PropCode_Nvarchar":"ModeNum","Value_Nvarchar":"{\"ModeNums\":[]}"}])", "[" + paper + "]"), "",
       1},
      {'d',
       details(R"([{"PropCode_Nvarchar":"ProductNum","Value_Nvarchar":"{\"ProductNum\":[{\"Name\":\"5\"}]}"}])",
               "[" + paper + "]"),
       "", 1},
      {'d', details(R"([{"PropCode_Nvarchar":"BigProNum","Value_Nvarchar":"[1000]"}])", "[" + paper + "]"), "", 1},
      {'d', details(R"([{"PropCode_Nvarchar":"BigProNum","Value_Nvarchar":"{}"}])", "[" + paper + "]"), "", 1},
      {'d',
       details("[]",
               "[" + paper + R"(,{"PropCode_Nvarchar":"Paper","Value_Nvarchar":"{\"Paper\":[{\"Name\":\"x\"}]}"}])"),
       "", 1},
      {'d',
       details("[]",
               "[" + paper + R"(,{"PropCode_Nvarchar":"SingleSide","Value_Nvarchar":"{\"SingleSide\":\"双面\"}"}])"),
       "", 1},
      {'d',
       details("[]", "[" + paper + R"(,{"PropCode_Nvarchar":"Crafts","Value_Nvarchar":"{\"KxC_Base_Crafts\":[]}"}])"),
       "", 1},
      {'d',
       details("null",
               "[" + paper + R"(,{"PropCode_Nvarchar":"ProductSize","Value_Nvarchar":"{\"ProductSize\":null}"}])"),
       "", 1},
  };
  // A fault is reported only when categoryinfo or productinfo is present but of another kind. A
  // refusal carrying a wrong categoryinfo gives no fault because its content is never read. A
  // nested array inside productinfo is skipped silently.
  for (const auto& row : rows) {
    const Json::Value envelope = Parse(row.envelope.c_str());
    std::string fault;
    size_t added = 0;
    if (row.level == 'c') {
      Categories categories;
      KxIWebCategoryResponse response;
      response.SetTarget(&categories.list);
      response.FromJson(&envelope);
      fault = response.Fault();
      added = categories.list.size();
    } else if (row.level == 'p') {
      Products products;
      KxIWebProductByCategoryResponse response;
      response.SetTarget(&products.list);
      response.FromJson(&envelope);
      fault = response.Fault();
      added = products.list.size();
    } else {
      KxProductInfo product;
      KxIWebProductByProidResponse response;
      response.SetTarget(&product);
      response.FromJson(&envelope);
      fault = response.Fault();
      added = product.Paper.size() + product.SingleSide.size() + product.ModeNum.size() + product.WorkNum.size() +
              product.ProductNum.size() + product.BigProNum.size() + product.ProductSize.size() +
              product.CraftTypes.size();
    }
    EXPECT_EQ(row.fault, fault) << row.envelope;
    EXPECT_EQ(row.added, added) << row.envelope;
  }
}

// Lists have a bound far above any catalogue's, so that an answer's memory
// stays in step with its size: a count list of a million comma-separated
// values, ranges repeated, and a craft's codes stop at the bound.
TEST(CatalogueAnswers, ListsStopAtTheirBound) {
  const size_t bound = KxCatalogue::kMaxListEntries;
  std::string manyCounts;
  // A million pieces in one ModeNum text, far past the bound.
  for (int i = 0; i < 1000000; ++i) manyCounts += "1,";
  std::vector<Json::Value> ranges;
  for (int i = 0; i < 50; ++i)
    ranges.push_back(Property("BigProNum", Listed("BigProNum", Array({NamedEntry("1-1000:1")}))));
  Json::Value sale = Array({Property("ModeNum", Listed("ModeNum", Array({NamedEntry(manyCounts.c_str())}))),
                            Property("ModeNum", Listed("ModeNum", Array({NamedEntry("2")})))});
  for (const Json::Value& range : ranges) sale.append(range);
  Json::Value papers(Json::arrayValue);
  // Five entries past the bound, which must all be dropped.
  for (size_t i = 0; i < bound + 5; ++i) papers.append(NamedEntry("纸"));
  KxProductInfo product;
  ReadDetails(&product, sale, Array({Property("Paper", Listed("Paper", papers))}));
  EXPECT_EQ(bound, product.ModeNum.size());
  EXPECT_EQ(bound, product.BigProNum.size()) << "ten ranges of a thousand fill it";
  EXPECT_EQ(bound, product.Paper.size());

  std::vector<KxI::KxIText> codes;
  SplitText(manyCounts.c_str(), ',', codes);
  EXPECT_EQ(bound, codes.size());
  codes.clear();
  // The optional last argument caps the count of pieces, so "a,b,c" with 2 stops after b.
  SplitText("a,b,c", ',', codes, 2);
  ASSERT_EQ(2u, codes.size());
  EXPECT_STREQ("b", codes[1].Get());
}
