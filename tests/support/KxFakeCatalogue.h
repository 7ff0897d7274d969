#pragma once
// The print service's catalogue answers as the fake serves them: categories
// of a web site, products of a category, and one product's details with its
// option values as JSON texts inside string members, as the service sends
// them.
#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

namespace kxtest {

class KxFakePrintService;

struct FakeCategory {
  std::string id;
  std::string name;
  std::string sort;  // "Sort_Int"; empty: absent
};

struct FakeProduct {
  std::string id;
  std::string name;
  std::string unit = "张";
  std::string sortIndex;  // empty: absent
};

struct FakeSize {
  std::string name;
  std::string standardSize;
  std::string occupyCellCount;  // empty: absent
};

struct FakeCraft {
  std::string code;
  std::string name;
  bool defSelected = false;
  std::string relatedCode;  // comma-separated; empty: absent
  std::string mutexGroup;
  // option name, then its values
  std::vector<std::pair<std::string, std::vector<std::string>>> props;
};

struct FakeCraftType {
  std::string code;
  std::string name;
  std::vector<FakeCraft> crafts;
};

struct FakeDetails {
  std::vector<std::string> papers;
  std::vector<std::string> sides;
  std::vector<FakeSize> sizes;
  std::vector<std::string> modeNums;  // "ValueName" texts, e.g. "1,2,4"
  std::vector<std::string> workNums;
  std::vector<std::string> productNums;
  std::string bigProNum;  // a range text; empty: absent
  std::vector<FakeCraftType> craftTypes;
};

::Json::Value CategoryContent(const std::vector<FakeCategory>& categories);
::Json::Value ProductContent(const std::vector<FakeProduct>& products);
::Json::Value DetailsContent(const FakeDetails& details);
// One property element: the code and its value text, an object with one
// member named after the code holding entries.
::Json::Value Property(const std::string& code, const ::Json::Value& value);
// An entry {"ValueName": name}.
::Json::Value NamedEntry(const std::string& name);

// A small business-card catalogue for web site websiteId:
//   categories 名片 ("cat-card") and 彩页 ("cat-flyer");
//   名片: 普通名片 ("pro-card", unit 张) and 特种名片 ("pro-special");
//   普通名片: papers 300g铜版纸, 250g铜版纸; sizes 90*54 (2 models),
//   90*50 (1 model); faces 单面, 双面; models 1, 2, 4; pieces 100, 200;
//   quantities 1000, 2000, 5000 and 10000 to 50000 by 10000; craft types
//   表面 (覆膜 with 类型: 哑膜, 光膜; UV; the two exclude each other) and
//   边角 (圆角 with 角度: 4个, 2个, related to 覆膜).
//   特种名片 has no piece counts and no crafts.
void ScriptSampleCatalogue(KxFakePrintService& fake, const std::string& websiteId);
FakeDetails SampleCardDetails();

}  // namespace kxtest
