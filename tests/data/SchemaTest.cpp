/*
 * Checks the generated protobuf schemas and how their messages behave on the wire. Message types
 * are looked up in the generated descriptor pool by full name. Messages are built, serialized, and
 * parsed back, sometimes from bytes that are altered first. One test routes protobuf's own log
 * lines to a sink installed through SetProtoBufLogSink.
 */
#include "CraftItem.pb.h"
#include "KxProtoBufLog.h"
#include "QVD/Craft.pb.h"
#include "QVD/ShareOderInfo.pb.h"
#include "QVD/UVType.pb.h"
#include "RawProtoBuf.pb.h"
#include "ShareOderInfo.pb.h"
#include "ZaRovavoz/KxCorelDRAWDB.pb.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"
#include "ZaRovavoz/KxRemarksDB.pb.h"
#include "ZaRovavoz/KxUserLocalDB.pb.h"
#include "ZaRovavoz/ZaRovavozMessage.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace KxUI::ProtoBuf;

TEST(Schemas, EveryMessageIsRegisteredUnderItsFileAndPackage) {
  // A name that is not found means the type's generated code is not linked in, or its package
  // differs from the one expected.
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  const std::pair<const char*, const char*> messages[] = {
      {"KxC.Quillmark.KxProtoBuf.RawProtoBuf", "RawProtoBuf.proto"},
      {"KxUI.ProtoBuf.ZaRovavozMessage", "ZaRovavoz/ZaRovavozMessage.proto"},
      {"KxUI.ProtoBuf.KxProductModelSize", "ZaRovavoz/KxProductModelSize.proto"},
      {"KxUI.ProtoBuf.KxProductModelSizeConfig", "ZaRovavoz/KxProductModelSize.proto"},
      {"KxUI.ProtoBuf.KxUserLocalDB", "ZaRovavoz/KxUserLocalDB.proto"},
      {"KxUI.ProtoBuf.KxUserConfig", "ZaRovavoz/KxUserLocalDB.proto"},
      {"KxUI.ProtoBuf.KxCorelDRAWDB", "ZaRovavoz/KxCorelDRAWDB.proto"},
      {"KxUI.ProtoBuf.QuickSize", "ZaRovavoz/KxCorelDRAWDB.proto"},
      {"KxUI.ProtoBuf.KxRemarksDB", "ZaRovavoz/KxRemarksDB.proto"},
      {"KxC.Tools.ProtoBuf.ShareOderInfo", "ShareOderInfo.proto"},
      {"KxC.Tools.ProtoBuf.CraftItem", "CraftItem.proto"},
      {"KxC.Quillmark.ProtoBuf.proto.QVD.ShareOderInfo", "QVD/ShareOderInfo.proto"},
      {"KxC.Quillmark.ProtoBuf.proto.QVD.Craft", "QVD/Craft.proto"},
  };
  for (const auto& [name, file] : messages) {
    const auto* descriptor = pool->FindMessageTypeByName(name);
    // Stops at the first missing type, so file() is never called on null.
    ASSERT_NE(descriptor, nullptr) << name;
    EXPECT_EQ(descriptor->file()->name(), file);
  }
  // UVType is an enum, so it lives in the enum table, not the message table.
  ASSERT_NE(pool->FindEnumTypeByName("KxC.Quillmark.ProtoBuf.proto.QVD.UVType"), nullptr);
}

TEST(Schemas, DefaultsOfTheOptionsRecord) {
  KxCorelDRAWDB options;
  EXPECT_EQ(options.pdfversion(), kxpPDFVerionX3);
  // Pins the number behind the default, so renumbering the enum fails here.
  EXPECT_EQ(options.pdfversion(), -4);
  EXPECT_EQ(options.bitmapcompression(), kxpBC_None);
  EXPECT_EQ(options.colormode(), kxpColorMode_Native);
  EXPECT_EQ(kxpPDFVerion17_Acrbat9, 8);
  EXPECT_FALSE(kxpPDFVerion_IsValid(0));
  // An empty input parses fine, so this holds only because the record has required fields left
  // unset.
  EXPECT_FALSE(options.ParsePartialFromString(std::string()) && options.IsInitialized());
}

TEST(ChannelMessages, AllMinusOneSurvivesARoundTrip) {
  ZaRovavozMessage message;
  message.set_bleedwidth(-1);
  message.set_edgefault(-1);
  message.set_finalwidth(-1);
  message.set_finalheight(-1);
  message.set_standardwidth(-1);
  message.set_standardheight(-1);
  message.set_bleedtype(-1);
  std::string bytes;
  ASSERT_TRUE(message.SerializePartialToString(&bytes));
  // Six doubles of 9 bytes, then the tag and a ten-byte varint.
  EXPECT_EQ(bytes.size(), 6u * 9u + 1u + 10u);
  // 0x38 is field 7 with the varint wire type, directly after the 54 bytes of doubles.
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 0x38);

  ZaRovavozMessage back;
  ASSERT_TRUE(back.ParsePartialFromString(bytes));
  EXPECT_TRUE(back.IsInitialized());
  EXPECT_EQ(back.bleedwidth(), -1);
  EXPECT_EQ(back.standardheight(), -1);
  EXPECT_EQ(back.bleedtype(), -1);
}

TEST(ChannelMessages, MissingBleedTypeSerializesAndReadsAsZero) {
  ZaRovavozMessage message;
  message.set_bleedwidth(3);
  message.set_edgefault(0.2);
  message.set_finalwidth(90);
  message.set_finalheight(54);
  message.set_standardwidth(96);
  message.set_standardheight(60);
  std::string bytes;
  ASSERT_TRUE(message.SerializePartialToString(&bytes));

  ZaRovavozMessage back;
  // Parsing clears the message first, so this 7 must not survive.
  back.set_bleedtype(7);
  EXPECT_TRUE(back.ParsePartialFromString(bytes));
  // The parse succeeds, but the record fails the required-field check, so bleedtype is required.
  EXPECT_FALSE(back.IsInitialized());
  EXPECT_EQ(back.bleedtype(), 0);
  EXPECT_EQ(back.finalheight(), 54);
}

TEST(ChannelMessages, EmptyModelListIsAnEmptyFrame) {
  KxProductModelSize models;
  // Serializing replaces the string, so the empty result shows that an empty list writes no bytes
  // at all.
  std::string bytes = "x";
  ASSERT_TRUE(models.SerializePartialToString(&bytes));
  EXPECT_TRUE(bytes.empty());

  KxC::Quillmark::KxProtoBuf::RawProtoBuf frame;
  // The trailing underscore is protoc's renaming of a field that is called typename.
  frame.set_typename_("ProModelDB");
  frame.set_rawdata(bytes);
  std::string wire;
  ASSERT_TRUE(frame.SerializePartialToString(&wire));

  KxC::Quillmark::KxProtoBuf::RawProtoBuf frameBack;
  ASSERT_TRUE(frameBack.ParsePartialFromString(wire));
  EXPECT_EQ(frameBack.typename_(), "ProModelDB");
  KxProductModelSize back;
  EXPECT_TRUE(back.ParsePartialFromString(frameBack.rawdata()));
  EXPECT_EQ(back.productmodelsizelist_size(), 0);
}

TEST(ChannelMessages, GbkProductNameTravelsByteForByte) {
  const std::string gbkName = "\xC3\xFB\xC6\xAC 90x54";  // 名片 in GBK: no valid UTF-8
  KxProductModelSize models;
  auto* entry = models.add_productmodelsizelist();
  entry->set_productname(gbkName);
  entry->set_modelnumh(2);
  entry->set_modelnumv(5);
  entry->set_modelwidth(90);
  entry->set_modelheight(54);
  std::string bytes;
  ASSERT_TRUE(models.SerializePartialToString(&bytes));

  KxProductModelSize back;
  // The parse succeeds, so this field's type does not reject bytes that are not valid UTF-8.
  ASSERT_TRUE(back.ParsePartialFromString(bytes));
  ASSERT_EQ(back.productmodelsizelist_size(), 1);
  EXPECT_EQ(back.productmodelsizelist(0).productname(), gbkName);
  EXPECT_EQ(back.productmodelsizelist(0).modelnumv(), 5);
}

TEST(ProtoBufLog, RuntimeLinesGoToTheInstalledSink) {
  std::vector<std::string> logged;
  SetProtoBufLogSink([&](const std::string& line) { logged.push_back(line); });
  GOOGLE_LOG(WARNING) << "something odd in a message";
  // Reset before logged leaves scope, since the sink holds it by reference; the count of 1 shows
  // the next line is not captured.
  SetProtoBufLogSink(nullptr);
  GOOGLE_LOG(WARNING) << "dropped";

  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("WARNING"), std::string::npos);
  EXPECT_NE(logged[0].find("something odd in a message"), std::string::npos);
}

TEST(ChannelMessages, DamagedFrameKeepsTheFieldsBeforeTheDamage) {
  ZaRovavozMessage message;
  message.set_bleedwidth(3);
  message.set_edgefault(0.5);
  message.set_finalwidth(90);
  std::string bytes;
  ASSERT_TRUE(message.SerializePartialToString(&bytes));
  // Fields go out in field order, so the last nine bytes are finalwidth's tag and double; cutting
  // three leaves that double incomplete.
  bytes.resize(bytes.size() - 3);

  ZaRovavozMessage back;
  EXPECT_FALSE(back.ParsePartialFromString(bytes));
  EXPECT_EQ(back.bleedwidth(), 3);
  EXPECT_EQ(back.edgefault(), 0.5);
  // Fields parsed before the damage keep their values, and the cut field stays at its default.
  EXPECT_EQ(back.finalwidth(), 0);
}

}  // namespace
