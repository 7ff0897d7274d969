// The JSON text hook and the non-throwing readers of answers.
#include "KxJsonHook.h"
#include "KxJsonRead.h"
#include "KxTextConvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace KxI;

namespace {

// A converter that makes its effect visible.
char* Bracket(const char* text) {
  // The result goes into a new[] buffer one byte longer than the text, so the copy below carries
  // the terminating zero and the caller gets a complete C string.
  const std::string result = "<" + std::string(text) + ">";
  char* copy = new char[result.size() + 1];
  std::memcpy(copy, result.c_str(), result.size() + 1);
  return copy;
}

// A parse failure is only recorded as a failed expectation; the null value is still returned, so
// the case keeps running.
Json::Value Parse(const std::string& text) {
  KxJsonReader reader;
  Json::Value value;
  EXPECT_TRUE(reader.parse(text, value)) << text;
  return value;
}

}  // namespace

// Members come out sorted by name (a, b, c although b was set first), with no spaces, a null
// written as null, the tab escaped as \t and exactly one line feed at the end.
TEST(WebJsonHook, WriterIsCompactSortedRawUtf8WithOneLineFeed) {
  Json::Value value;
  value["b"] = "中文";
  value["a"] = Json::Value();
  value["c"]["z"] = 1;
  value["c"]["y"] = "tab\there";
  KxJsonWriter writer;
  writer.converter_ = &AnsiToUtf8;
  EXPECT_EQ("{\"a\":null,\"b\":\"中文\",\"c\":{\"y\":\"tab\\there\",\"z\":1}}\n", writer.write(value));
}

TEST(WebJsonHook, WriterEscapesOnlyQuotesBackslashesAndControlCharacters) {
  Json::Value value;
  value["s"] = "\"\\/\b\f\n\r\t\x01\x1F\x7F\xE4\xB8\xAD\xFF";
  value["\x1Fname"] = Json::Value(Json::arrayValue);
  value["n"] = -12;
  value["b"] = false;
  EXPECT_EQ(
      "{\"\\u001Fname\":[],\"b\":false,\"n\":-12,"
      "\"s\":\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001F\x7F\xE4\xB8\xAD\xFF\"}\n",
      KxJsonWriter().write(value));
}

// The number 2 passes untouched, while both the name "k" and the string "v" go through the
// converter.
TEST(WebJsonHook, ConvertersApplyToEveryStringAndMemberName) {
  Json::Value value;
  value["k"][0] = "v";
  value["k"][1] = 2;
  KxJsonWriter writer;
  writer.converter_ = &Bracket;
  EXPECT_EQ("{\"<k>\":[\"<v>\",2]}\n", writer.write(value));

  // On reading, the converter renames the members too, so nested values are found under "<n>" and
  // "<m>", and the boolean stays a boolean.
  KxJsonReader reader;
  reader.converter_ = &Bracket;
  Json::Value read;
  ASSERT_TRUE(reader.parse("{\"n\": {\"m\": \"x\"}, \"t\": true}", read));
  EXPECT_EQ("<x>", read["<n>"]["<m>"].asString());
  EXPECT_TRUE(read["<t>"].asBool());
}

TEST(WebJsonHook, ReaderDecodesEscapesAndRefusesWhatIsNotJson) {
  KxJsonReader reader;
  reader.converter_ = &Utf8ToAnsi;
  Json::Value value;
  ASSERT_TRUE(reader.parse("// comment\n{\"s\": \"\\u4E2D\"}", value));
  EXPECT_EQ("中", value["s"].asString());
  ASSERT_TRUE(reader.parse("[1, 2]", value));  // any value as the root
  EXPECT_TRUE(value.isArray());

  for (const std::string& text :
       {std::string(), std::string("<html>error</html>"), std::string("{\"a\":"), std::string(100000, '[')})
    EXPECT_FALSE(reader.parse(text, value)) << text.substr(0, 20);
}

// Text is read as a decimal after spaces and a sign and stops at the first non-digit (" +1x" gives
// 1), and too large a text clamps to 2147483647. Doubles, booleans, null, compound values and
// 4294967297 (2^32 + 1, not wrapped to 1) give 0, as do a non-object root and a null pointer.
TEST(WebJsonRead, StatusAcceptsIntegersAndDecimalTextsOnly) {
  const struct {
    const char* json;
    int status;
  } cases[] = {
      {"{\"S\":1}", 1},
      {"{\"S\":\"1\"}", 1},
      {"{\"S\":\" +1x\"}", 1},
      {"{\"S\":\"0\"}", 0},
      {"{\"S\":\"x\"}", 0},
      {"{\"S\":0}", 0},
      {"{}", 0},
      {"{\"S\":null}", 0},
      {"{\"S\":1.0}", 0},
      {"{\"S\":[1]}", 0},
      {"{\"S\":{\"a\":1}}", 0},
      {"{\"S\":true}", 0},
      {"{\"S\":4294967297}", 0},
      {"{\"S\":\"99999999999\"}", 2147483647},
      {"[1]", 0},
  };
  for (const auto& c : cases) {
    const Json::Value value = Parse(c.json);
    EXPECT_EQ(c.status, JsonRead::Status(&value, "S")) << c.json;
  }
  EXPECT_EQ(0, JsonRead::Status(nullptr, "S"));
}

// Non-zero numbers and non-empty strings or arrays count as true, even the text "false"; absent,
// null, empty values and a non-object root are false.
TEST(WebJsonRead, BooleanFollowsJsoncppsRuleForEveryType) {
  const struct {
    const char* json;
    bool value;
  } cases[] = {
      {"{\"B\":true}", true},      {"{\"B\":false}", false}, {"{\"B\":1}", true},    {"{\"B\":0}", false},
      {"{\"B\":\"false\"}", true}, {"{\"B\":\"\"}", false},  {"{}", false},          {"{\"B\":null}", false},
      {"{\"B\":[]}", false},       {"{\"B\":[0]}", true},    {"{\"B\":-2.5}", true}, {"\"B\"", false},
  };
  for (const auto& c : cases) {
    const Json::Value value = Parse(c.json);
    EXPECT_EQ(c.value, JsonRead::Boolean(&value, "B")) << c.json;
  }
}

// An integer comes back as its text ("2") and an empty string as "", while null, compound values,
// absent names and a non-object root give no value.
TEST(WebJsonRead, TextGivesNullForAbsentNullAndCompoundValues) {
  const Json::Value value = Parse("{\"s\":\"a\",\"e\":\"\",\"n\":null,\"i\":2,\"a\":[\"x\"],\"o\":{}}");
  EXPECT_EQ("a", JsonRead::Text(&value, "s").value_or("?"));
  EXPECT_EQ("", JsonRead::Text(&value, "e").value_or("?"));
  EXPECT_EQ("2", JsonRead::Text(&value, "i").value_or("?"));
  for (const char* name : {"n", "a", "o", "missing"}) EXPECT_FALSE(JsonRead::Text(&value, name).has_value()) << name;
  const Json::Value array = Parse("[\"s\"]");
  EXPECT_FALSE(JsonRead::Text(&array, "s").has_value());
  EXPECT_EQ(2, JsonRead::Decimal(&value, "i"));
}
