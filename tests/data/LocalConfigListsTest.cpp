// Remark phrases ("remarks.db") and product models ("ProModelInfo.db").
#include "ConfigTestFixture.h"
#include "KxProductModelRecord.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"
#include "ZaRovavoz/KxRemarksDB.pb.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace KxUI::ProtoBuf;

// Wraps the out-parameter LoadRemarks call in a returned vector, so a test can compare a whole
// remark list with one EXPECT_EQ.
std::vector<QString> LoadRemarks(KxLocalConfig& store) {
  std::vector<QString> remarks;
  store.LoadRemarks(&remarks);
  return remarks;
}

// Adding keeps duplicates. Each RemoveRemark drops one matching entry, and ASCII case is ignored:
// {"加急","Matte","加急"} loses one "加急", then "MATTE" removes "Matte", which leaves {"加急"}.
TEST_F(ConfigTest, RemarksKeepDuplicatesAndRemoveOneAtATime) {
  Store().AddRemark("加急");
  Store().AddRemark("Matte");
  Store().AddRemark("加急");
  EXPECT_EQ(LoadRemarks(Store()), (std::vector<QString>{"加急", "Matte", "加急"}));

  Store().RemoveRemark("加急");
  Store().RemoveRemark("MATTE");
  EXPECT_EQ(LoadRemarks(Store()), (std::vector<QString>{"加急"}));

  // Keeps the current bytes so the file can be put back after the empty-phrase checks run with no
  // file present.
  const std::string before = ReadBytes(ConfigFile("remarks.db"));
  std::filesystem::remove(ConfigFile("remarks.db"));
  // An empty phrase is neither added nor removed, so with the file deleted neither call creates
  // it.
  Store().AddRemark("");
  Store().RemoveRemark("");
  EXPECT_FALSE(std::filesystem::exists(ConfigFile("remarks.db")));

  // A phrase the file does not hold is removed already: nothing is written,
  // not even where the file or its folder may not be written.
  WriteBytes(ConfigFile("remarks.db"), before);
  // If the file were replaced by a newly written one, its inode would normally change, so an equal
  // inode shows it was left in place.
  const ino_t inode = InodeOf(ConfigFile("remarks.db"));
  Store().RemoveRemark("absent");
  EXPECT_EQ(InodeOf(ConfigFile("remarks.db")), inode) << "not rewritten";
  // With the file read-only, removing a phrase it does not hold must still leave its bytes
  // unchanged.
  std::filesystem::permissions(ConfigFile("remarks.db"), std::filesystem::perms::owner_read);
  Store().RemoveRemark("absent");
  EXPECT_EQ(ReadBytes(ConfigFile("remarks.db")), before);
  std::filesystem::permissions(ConfigFile("remarks.db"), std::filesystem::perms::owner_all);
  // With no file at all, removing a phrase must not create one.
  std::filesystem::remove(ConfigFile("remarks.db"));
  Store().RemoveRemark("absent");
  EXPECT_FALSE(std::filesystem::exists(ConfigFile("remarks.db")));
  // None of these no-op removals may leave a settings note or a warning.
  EXPECT_TRUE(Store().TakeSettingsNotes().empty());
  EXPECT_TRUE(logger.warnLines.empty());
}

// A damaged file is set aside before a change is written; what could be
// read of it stays.
TEST_F(ConfigTest, DamagedRemarksAreSetAsideAndWhatWasReadIsKept) {
  Store().AddRemark("one");
  // Appends bytes after the valid content, so parsing fails after the phrase that was already
  // stored.
  const std::string damaged = ReadBytes(ConfigFile("remarks.db")) + "\x0F" + "garbage";
  WriteBytes(ConfigFile("remarks.db"), damaged);

  // The load still yields what parsed before the damage.
  EXPECT_EQ(LoadRemarks(Store()), (std::vector<QString>{"one"}));
  // This is the first write after the damage. It copies the damaged bytes to remarks.db.damaged,
  // then writes a new file holding "one" plus "two".
  Store().AddRemark("two");
  EXPECT_EQ(ReadBytes(ConfigFile("remarks.db.damaged")), damaged);
  EXPECT_EQ(LoadRemarks(Store()), (std::vector<QString>{"one", "two"}));
  ASSERT_EQ(Store().TakeSettingsNotes().size(), 1u);
  // Three warnings are expected. Only the first (the read failure) and the third (the set-aside)
  // are checked here.
  ASSERT_EQ(logger.warnLines.size(), 3u);
  EXPECT_EQ(logger.warnLines[0], "读取用户本地配置文件失败, 配置文件已经损坏.");
  EXPECT_EQ(logger.warnLines[2], "损坏的配置文件remarks.db已另存为remarks.db.damaged, 将写入新文件.");

  // The rewritten file is made read-only. A removal that needs a write must leave it untouched and
  // leave a note with saved false and the reason.
  std::filesystem::permissions(ConfigFile("remarks.db"), std::filesystem::perms::owner_read);
  const std::string before = ReadBytes(ConfigFile("remarks.db"));
  Store().RemoveRemark("one");
  EXPECT_EQ(ReadBytes(ConfigFile("remarks.db")), before);
  const auto notes = Store().TakeSettingsNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(notes[0].saved);
  EXPECT_EQ(notes[0].reason, "it is read-only");
}

// The store hands product models over as raw pointers. This fixture collects every record it
// creates or loads in `records`, so TearDown frees each one exactly once.
class ProductModelsTest : public ConfigTest {
 protected:
  void TearDown() override {
    for (KxProductModelRecord* record : records) delete record;
    ConfigTest::TearDown();
  }
  // Arguments map to ProductName, ModelNumH, ModelNumV, ModelWidth and ModelHeight in that order,
  // as the field checks below confirm.
  KxProductModelRecord* Record(const std::string& name, int across, int down, double width, double height) {
    records.push_back(new KxProductModelRecord{name, across, down, width, height});
    return records.back();
  }
  // Loaded records are added to `records` too, so the pointers the store allocates are freed in
  // TearDown.
  std::vector<KxProductModelRecord*> Load() {
    std::vector<KxProductModelRecord*> loaded;
    Store().LoadProductModels(&loaded);
    records.insert(records.end(), loaded.begin(), loaded.end());
    return loaded;
  }

  std::vector<KxProductModelRecord*> records;
};

TEST_F(ProductModelsTest, NamesTravelByteForByteAndTheListIsReplaced) {
  const std::string gbkName = "\xC3\xFB\xC6\xAC";  // 名片 in GBK
  const std::string utf8Name = "宣传单";
  // The second save holds two models instead of three. Only two must come back, so saving replaces
  // the stored list rather than merging into it.
  Store().SaveProductModels(
      {Record(gbkName, 2, 5, 90, 54), Record(utf8Name, 1, 2, 210, 285), Record("third", 4, 4, 50, 50)});
  Store().SaveProductModels({Record(gbkName, 2, 5, 90, 54), Record(utf8Name, 1, 2, 210, 285)});

  // The GBK name and the UTF-8 name both come back with identical bytes, so names are stored
  // without re-encoding.
  const auto loaded = Load();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->ProductName, gbkName);
  EXPECT_EQ(loaded[0]->ModelNumH, 2);
  EXPECT_EQ(loaded[0]->ModelNumV, 5);
  EXPECT_EQ(loaded[0]->ModelWidth, 90);
  EXPECT_EQ(loaded[0]->ModelHeight, 54);
  EXPECT_EQ(loaded[1]->ProductName, utf8Name);

  KxProductModelSize message;
  // Returns true for a fully parsed file and exposes the stored message as it is.
  EXPECT_TRUE(Store().LoadProductModelSize(&message));
  ASSERT_EQ(message.productmodelsizelist_size(), 2);
  EXPECT_EQ(message.productmodelsizelist(0).productname(), gbkName);

  // Saving an empty list writes an empty file rather than removing it. Loading that file gives no
  // models and no warning.
  Store().SaveProductModels({});
  EXPECT_EQ(ReadBytes(ConfigFile("ProModelInfo.db")), "");
  EXPECT_TRUE(Load().empty());
  EXPECT_TRUE(logger.warnLines.empty());
}

// A model no settings dialog could give (an edited or damaged file) stays out
// of the session and of the list the docker gets, with a warning naming it;
// what the dialog writes, unedited cells (0) included, is kept.
TEST_F(ProductModelsTest, ModelsOutsideTheDialogsRangesAreLeftOut) {
  const double inf = std::numeric_limits<double>::infinity();
  // "empty" (all zeros) and "largest" (100 across and down, 99999999.99 in each dimension) are
  // expected back. A count of 101, a negative count, 1e9, a negative size, infinity and NaN are
  // all expected to be dropped.
  Store().SaveProductModels({Record("card", 2, 5, 90, 54), Record("empty", 0, 0, 0, 0),
                             Record("largest", 100, 100, 99999999.99, 99999999.99),
                             Record("many across", 101, 1, 90, 54), Record("negative down", 1, -1, 90, 54),
                             Record("too wide", 1, 1, 1e9, 54), Record("negative height", 1, 1, 90, -0.5),
                             Record("endless", 1, 1, inf, 54), Record("no number", 1, 1, 90, std::nan(""))});
  // Clears the log so only the warnings from the two loads below are counted.
  ClearLog();

  std::vector<std::string> names;
  for (const KxProductModelRecord* record : Load()) names.push_back(record->ProductName);
  EXPECT_EQ(names, (std::vector<std::string>{"card", "empty", "largest"}));
  KxProductModelSize message;
  EXPECT_TRUE(Store().LoadProductModelSize(&message));
  names.clear();
  for (const auto& entry : message.productmodelsizelist()) names.push_back(entry.productname());
  EXPECT_EQ(names, (std::vector<std::string>{"card", "empty", "largest"}));
  // Six models are rejected, and each is warned about once in Load and once in
  // LoadProductModelSize: 6 × 2 = 12. The first warning names "many across", the first rejected
  // model in file order.
  ASSERT_EQ(logger.warnLines.size(), 12u);
  EXPECT_EQ(logger.warnLines[0], "产品模型[many across]的数值无效, 已忽略.");
}

TEST_F(ProductModelsTest, DamagedAndUnreadableFiles) {
  Store().SaveProductModels({Record("kept", 1, 1, 10, 10)});
  // A trailing byte makes the file fail to parse after its one valid model.
  const std::string damaged = ReadBytes(ConfigFile("ProModelInfo.db")) + "\xFF";
  WriteBytes(ConfigFile("ProModelInfo.db"), damaged);

  const auto loaded = Load();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->ProductName, "kept");
  KxProductModelSize message;
  // Returns false for the damaged file, yet the message still holds the one entry that parsed.
  EXPECT_FALSE(Store().LoadProductModelSize(&message));
  EXPECT_EQ(message.productmodelsizelist_size(), 1);
  // Saving replaces the whole list: the damaged file is copied aside and
  // the new list written.
  Store().SaveProductModels({Record("other", 2, 2, 20, 20)});
  EXPECT_EQ(ReadBytes(ConfigFile("ProModelInfo.db.damaged")), damaged);
  // Three read-failure warnings come before the single set-aside warning.
  ASSERT_EQ(logger.warnLines.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(logger.warnLines[i], "读取ProModelInfo文件失败, 配置文件已经损坏.");
  EXPECT_EQ(logger.warnLines[3], "损坏的配置文件ProModelInfo.db已另存为ProModelInfo.db.damaged, 将写入新文件.");
  ASSERT_EQ(Store().TakeSettingsNotes().size(), 1u);
  ClearLog();
  // The newly written file reads back with only the new list and without warnings.
  const auto saved = Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->ProductName, "other");
  EXPECT_TRUE(logger.warnLines.empty());

  ClearLog();
  std::filesystem::remove(ConfigFile("ProModelInfo.db"));
  // A folder in place of the file. LoadProductModelSize reports failure without a warning, while
  // Load logs that the file cannot be opened.
  std::filesystem::create_directory(ConfigFile("ProModelInfo.db"));
  EXPECT_FALSE(Store().LoadProductModelSize(&message));
  EXPECT_TRUE(logger.warnLines.empty());
  EXPECT_TRUE(Load().empty());
  ASSERT_EQ(logger.warnLines.size(), 1u);
  EXPECT_EQ(logger.warnLines[0], "读取ProModelInfo文件失败, 无法打开配置文件.");
}

}  // namespace
