// The contract-data file beside a document, in both of its schemas.
#include "ConfigTestFixture.h"
#include "CraftItem.pb.h"
#include "KxChildProcess.h"
#include "KxContractCraft.h"
#include "KxTextCompare.h"
#include "QVD/ShareOderInfo.pb.h"
#include "ShareOderInfo.pb.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <memory>
#include <vector>

namespace {

namespace Tools = KxC::Tools::ProtoBuf;
namespace QVD = KxC::Quillmark::ProtoBuf::proto::QVD;

// A file with exactly this name is read with the Tools schema. The tests below show that other
// names read with the QVD schema, even this name with an upper-case extension.
const char kOrderSoftwareName[] = "契约数据.kxd";

// Both schemas share these setter names, so one template fills either message. isdoubleside true
// reads back as faces 2. templateFolder is taken from the first template path, not from the
// second, which lies in another folder.
template <typename Order>
void FillOrder(Order* order) {
  order->set_orderno("KX-2024-0001");
  order->set_pieces(2);
  order->set_modules(8);
  order->set_isdoubleside(true);
  order->set_standardmodulewidth(90);
  order->set_standardmoduleheight(54);
  order->set_maincolor("蓝色");
  order->set_remark("加急订单");
  order->set_date("2024-05-01");
  order->set_filename("名片.cdr");
  order->set_checkman("李四");
  order->set_paper("300g铜版纸");
  order->set_printcount(1000);
  order->set_ischeck(false);
  order->set_isalbum(true);
  order->set_pagenumberlimit(4);
  order->add_crafttemplatefilefullpathlist("C:\\模板\\名片\\正面\\front.cdr");
  order->add_crafttemplatefilefullpathlist("C:\\other\\back.cdr");
}

// The first craft fills every text field and sets isprint to 2, which reads back as IsPrint true.
// The second sets only a name and isremark 1.
Tools::ShareOderInfo ToolsOrder() {
  Tools::ShareOderInfo order;
  FillOrder(&order);
  order.set_uvtype(1);
  Tools::CraftItem* craft = order.add_craftlist();
  craft->set_craftcatecode_nvarchar("C01");
  craft->set_craftcatename_nvarchar("覆膜");
  craft->set_craftcode_nvarchar("C0101");
  craft->set_craftname_nvarchar("哑膜");
  craft->set_craftprops_nvarchar("双面");
  craft->set_craftcodes_nvarchar("A,B");
  craft->set_isprint_tinyint(2);
  Tools::CraftItem* second = order.add_craftlist();
  second->set_craftname_nvarchar("烫金");
  second->set_isremark_tinyint(1);
  return order;
}

// uvtype is an enum here, and DoubleUV reads back as uvType 2. The craft sets only codes, names
// and isprint, so Props and Codes read back empty and IsRemark false.
QVD::ShareOderInfo QvdOrder() {
  QVD::ShareOderInfo order;
  FillOrder(&order);
  order.set_uvtype(QVD::DoubleUV);
  QVD::Craft* craft = order.add_craftlist();
  craft->set_pcraftcode("C01");
  craft->set_pcraftname("覆膜");
  craft->set_craftcode("C0101");
  craft->set_craftname("哑膜");
  craft->set_isprint(true);
  return order;
}

// The facade's contract fields.
struct Contract {
  // orderNo and templateFolder start as untouched and the numbers as -1, so a test can tell a
  // field the reader left alone from one it cleared or set.
  std::string orderNo = "untouched", date, fileName, checkMan, paper, templateFolder = "untouched";
  int pieces = -1, modules = -1, faces = -1, uvType = -1, printCount = -1, pageNumberLimit = -1;
  double width = -1, height = -1;
  QString mainColor, remark;
  bool isAlbum = false;
  // Takes ownership of the crafts ReadContractData hands back. Read appends, so a second Read into
  // the same Contract adds to them.
  std::vector<std::unique_ptr<KxContractCraft>> crafts;

  // One out-pointer per field, in the order the reader takes them; the returned craft pointers are
  // wrapped into crafts.
  void Read(KxLocalConfig& store, const std::string& path) {
    std::vector<KxContractCraft*> raw;
    store.ReadContractData(path.c_str(), &orderNo, &pieces, &modules, &faces, &uvType, &width, &height, &mainColor,
                           &remark, &date, &fileName, &checkMan, &paper, &printCount, &isAlbum, &pageNumberLimit,
                           &templateFolder, &raw);
    for (KxContractCraft* craft : raw) crafts.emplace_back(craft);
  }
};

// SerializePartialToString does not check required fields. A failed ASSERT here returns only from
// this helper, so the calling test goes on.
template <typename Message>
void WriteMessage(const std::string& path, const Message& message) {
  std::string bytes;
  ASSERT_TRUE(message.SerializePartialToString(&bytes));
  WriteBytes(path, bytes);
}

// A second temporary folder for the contract files, apart from the configuration folder the
// fixture sets up.
class ContractTest : public ConfigTest {
 protected:
  TempFolder documents;
};

// templateFolder is the first template path cut after its last backslash, which drops front.cdr.
TEST_F(ContractTest, OrderSoftwareFileIsReadWithItsSchema) {
  const std::string path = documents / kOrderSoftwareName;
  WriteMessage(path, ToolsOrder());

  Contract contract;
  contract.Read(Store(), path);
  EXPECT_EQ(contract.orderNo, "KX-2024-0001");
  EXPECT_EQ(contract.pieces, 2);
  EXPECT_EQ(contract.modules, 8);
  EXPECT_EQ(contract.faces, 2);
  EXPECT_EQ(contract.uvType, 1);
  EXPECT_EQ(contract.width, 90);
  EXPECT_EQ(contract.height, 54);
  EXPECT_EQ(contract.mainColor, "蓝色");
  EXPECT_EQ(contract.remark, "加急订单");
  EXPECT_EQ(contract.date, "2024-05-01");
  EXPECT_EQ(contract.fileName, "名片.cdr");
  EXPECT_EQ(contract.checkMan, "李四");
  EXPECT_EQ(contract.paper, "300g铜版纸");
  EXPECT_EQ(contract.printCount, 1000);
  EXPECT_TRUE(contract.isAlbum);
  EXPECT_EQ(contract.pageNumberLimit, 4);
  EXPECT_EQ(contract.templateFolder, "C:\\模板\\名片\\正面\\");

  ASSERT_EQ(contract.crafts.size(), 2u);
  const KxContractCraft& craft = *contract.crafts[0];
  EXPECT_EQ(craft.CateCode, "C01");
  EXPECT_EQ(craft.CateName, "覆膜");
  EXPECT_EQ(craft.Code, "C0101");
  EXPECT_EQ(craft.Name, "哑膜");
  EXPECT_EQ(craft.Props, "双面");
  EXPECT_EQ(craft.Codes, "A,B");
  EXPECT_TRUE(craft.IsPrint);
  EXPECT_FALSE(craft.IsRemark);
  EXPECT_FALSE(contract.crafts[1]->IsPrint);
  EXPECT_TRUE(contract.crafts[1]->IsRemark);
  EXPECT_TRUE(logger.warnLines.empty());
}

// The first name differs from the Tools name in its base, the second only in the case of its
// extension. Both take the QVD path, and isdoubleside false reads back as faces 1.
TEST_F(ContractTest, AnyOtherNameIsReadWithTheQvdSchema) {
  for (const char* name : {"名片.kxd", "契约数据.KXD"}) {
    SCOPED_TRACE(name);
    const std::string path = documents / name;
    QVD::ShareOderInfo order = QvdOrder();
    order.set_isdoubleside(false);
    WriteMessage(path, order);

    Contract contract;
    contract.Read(Store(), path);
    EXPECT_EQ(contract.orderNo, "KX-2024-0001");
    EXPECT_EQ(contract.faces, 1);
    EXPECT_EQ(contract.uvType, 2);
    ASSERT_EQ(contract.crafts.size(), 1u);
    EXPECT_EQ(contract.crafts[0]->CateName, "覆膜");
    EXPECT_EQ(contract.crafts[0]->Name, "哑膜");
    EXPECT_TRUE(contract.crafts[0]->IsPrint);
    EXPECT_TRUE(contract.crafts[0]->Props.empty());
    EXPECT_TRUE(contract.crafts[0]->Codes.empty());
    EXPECT_FALSE(contract.crafts[0]->IsRemark);
  }
  EXPECT_TRUE(logger.warnLines.empty());
}

// A missing file, and a call with every pointer null, must both return without touching any field.
TEST_F(ContractTest, MissingFileAndMissingTemplatesLeaveNothingStale) {
  Contract contract;
  contract.Read(Store(), documents / "absent.kxd");
  Store().ReadContractData(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(contract.orderNo, "untouched");

  Tools::ShareOderInfo order = ToolsOrder();
  order.clear_crafttemplatefilefullpathlist();
  WriteMessage(documents / kOrderSoftwareName, order);
  contract.Read(Store(), documents / kOrderSoftwareName);
  // With no template paths the folder is set to empty, replacing the untouched sentinel left by
  // the missing-file read.
  EXPECT_EQ(contract.templateFolder, "");

  // A bare name has no separator, so its folder is empty. templateFolder is first set to stale to
  // show that the reader overwrites it.
  order.add_crafttemplatefilefullpathlist("bare-name.cdr");
  WriteMessage(documents / kOrderSoftwareName, order);
  contract.templateFolder = "stale";
  contract.Read(Store(), documents / kOrderSoftwareName);
  EXPECT_EQ(contract.templateFolder, "");

  // A zero byte ends a path where it stands: what comes before it (here
  // "C:") is no folder of the order's, so no templates are looked up.
  order.set_crafttemplatefilefullpathlist(0, std::string("C:\0\\templates\\a.cdr", 19));
  WriteMessage(documents / kOrderSoftwareName, order);
  contract.Read(Store(), documents / kOrderSoftwareName);
  EXPECT_EQ(contract.templateFolder, "");
  EXPECT_TRUE(logger.warnLines.empty());
}

// The reader keeps what it parsed before the damage. Fields cut off read as zero, faces as 1, and
// crafts stay empty, and exactly one warning is logged.
TEST_F(ContractTest, DamagedFileGivesTheFieldsBeforeTheDamage) {
  std::string bytes;
  ASSERT_TRUE(ToolsOrder().SerializePartialToString(&bytes));
  // OrderNo (field 1) comes first; cut inside the following fields.
  bytes.resize(17);
  const std::string path = documents / kOrderSoftwareName;
  WriteBytes(path, bytes);

  Contract contract;
  contract.Read(Store(), path);
  EXPECT_EQ(contract.orderNo, "KX-2024-0001");
  EXPECT_EQ(contract.pieces, 2);
  EXPECT_EQ(contract.modules, 0);
  EXPECT_EQ(contract.faces, 1);
  EXPECT_TRUE(contract.crafts.empty());
  ASSERT_EQ(logger.warnLines.size(), 1u);
  EXPECT_EQ(logger.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");
}

// Both writers work on either schema's file. The fields they do not set and the crafts still read
// back, and the file then parses with the Tools schema with ischeck true.
TEST_F(ContractTest, CorrectionsAreWrittenBackAndReadByEitherSchema) {
  const std::string toolsPath = documents / kOrderSoftwareName;
  const std::string qvdPath = documents / "名片.kxd";
  WriteMessage(toolsPath, ToolsOrder());
  WriteMessage(qvdPath, QvdOrder());

  for (const std::string& path : {toolsPath, qvdPath}) {
    SCOPED_TRACE(path);
    const double width = 92.5, height = 56;
    Store().SaveContractModelSize(path.c_str(), &width, &height);
    Store().SaveContractCheck(path.c_str(), "红色", "已核对");

    Contract contract;
    contract.Read(Store(), path);
    EXPECT_EQ(contract.width, 92.5);
    EXPECT_EQ(contract.height, 56);
    EXPECT_EQ(contract.mainColor, "红色");
    EXPECT_EQ(contract.remark, "已核对");
    EXPECT_EQ(contract.orderNo, "KX-2024-0001");
    EXPECT_EQ(contract.templateFolder, "C:\\模板\\名片\\正面\\");
    ASSERT_FALSE(contract.crafts.empty());
    EXPECT_EQ(contract.crafts[0]->Name, "哑膜");
    EXPECT_TRUE(contract.crafts[0]->IsPrint);

    Tools::ShareOderInfo raw;
    ASSERT_TRUE(raw.ParsePartialFromString(ReadBytes(path)));
    EXPECT_TRUE(raw.ischeck());
  }

  // The QVD file still parses completely with its own schema.
  QVD::ShareOderInfo qvd;
  ASSERT_TRUE(qvd.ParsePartialFromString(ReadBytes(qvdPath)));
  // IsInitialized shows that every required QVD field survived the rewrite, together with the enum
  // value and the craft name.
  EXPECT_TRUE(qvd.IsInitialized());
  EXPECT_EQ(qvd.uvtype(), QVD::DoubleUV);
  EXPECT_EQ(qvd.craftlist(0).craftname(), "哑膜");
  EXPECT_TRUE(logger.warnLines.empty());
}

// Writers must not create a missing file. They leave a damaged file's bytes unchanged, each
// logging one warning, two in all, and they report a folder as unread with a reason.
TEST_F(ContractTest, WritersLeaveMissingDamagedAndUnreadableFilesAlone) {
  const double width = 1, height = 2;
  const std::string missing = documents / "missing.kxd";
  Store().SaveContractModelSize(missing.c_str(), &width, &height);
  Store().SaveContractCheck(missing.c_str(), "c", "r");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(logger.warnLines.empty());

  std::string bytes;
  ASSERT_TRUE(ToolsOrder().SerializePartialToString(&bytes));
  bytes.resize(17);  // inside the third field
  const std::string damaged = documents / kOrderSoftwareName;
  WriteBytes(damaged, bytes);
  Store().SaveContractModelSize(damaged.c_str(), &width, &height);
  Store().SaveContractCheck(damaged.c_str(), "c", "r");
  EXPECT_EQ(ReadBytes(damaged), bytes);
  ASSERT_EQ(logger.warnLines.size(), 2u);
  EXPECT_EQ(logger.warnLines[0], "读取CDR本地配置文件失败, 配置文件已经损坏.");

  ClearLog();
  const std::string unreadable = documents / "folder.kxd";
  std::filesystem::create_directory(unreadable);
  const KxLocalConfig::ContractWrite write = Store().SaveContractCheck(unreadable.c_str(), "c", "r");
  EXPECT_TRUE(write.unread);
  EXPECT_EQ(write.reason, "它是文件夹, 不是文件");
  EXPECT_TRUE(std::filesystem::is_directory(unreadable));
  ASSERT_EQ(logger.warnLines.size(), 1u);
  EXPECT_EQ(logger.warnLines[0], "读取CDR本地配置文件失败, 无法打开配置文件.");
}

// A contract the user may not write keeps its bytes, whoever asks: read-only
// (as Windows refuses to replace it), reached through a link, or another
// user's in a folder anyone may write.
TEST_F(ContractTest, ContractsTheUserMayNotWriteAreLeftAlone) {
  std::string bytes;
  ASSERT_TRUE(ToolsOrder().SerializePartialToString(&bytes));
  const std::string readOnly = documents / kOrderSoftwareName;
  WriteBytes(readOnly, bytes);
  ::chmod(readOnly.c_str(), 0444);
  const std::string link = documents / "link.kxd";
  // The link's target is relative, so it resolves to the read-only file in the same folder; both
  // paths must report the same read-only reason.
  std::filesystem::create_symlink(kOrderSoftwareName, link);
  const double width = 1, height = 2;
  for (const std::string& path : {readOnly, link}) {
    SCOPED_TRACE(path);
    Store().SaveContractModelSize(path.c_str(), &width, &height);
    const KxLocalConfig::ContractWrite write = Store().SaveContractCheck(path.c_str(), "c", "r");
    EXPECT_FALSE(write.written);
    EXPECT_FALSE(write.unread);
    EXPECT_EQ(write.reason, "it is read-only");
  }
  EXPECT_EQ(ReadBytes(readOnly), bytes);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Exactly two entries, the contract and the link, so the writers left no extra file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.path()), std::filesystem::directory_iterator()),
            2);

  ::chmod(documents.path().c_str(), 0777);
  // The folder is writable by anyone, so only the file's owner stands between the other user and
  // this contract.
  const std::string theirs = documents / "theirs.kxd";
  WriteBytes(theirs, bytes);
  // The identity change happens in a child process, so the test process keeps its own. A child
  // with no other user to become skips the test instead of failing it.
  const kxtest::KxChildOutcome outcome = kxtest::RunInChild([&]() -> std::string {
    if (!kxtest::BecomeAnotherUser()) return kxtest::SkipChild("no other user to become here");
    Store().SaveContractModelSize(theirs.c_str(), &width, &height);
    return "";
  });
  if (outcome.skipped) GTEST_SKIP() << outcome.message;
  EXPECT_TRUE(outcome.passed) << outcome.message;
  EXPECT_EQ(ReadBytes(theirs), bytes);
}

// On a full disk the rewrite fails and the contract stays whole.
TEST_F(ContractTest, AFullDiskLeavesTheContractWhole) {
  const std::string full = documents / "full";
  std::filesystem::create_directory(full);
  const kxtest::KxChildOutcome outcome = kxtest::RunInChild([&]() -> std::string {
    // The 64 KiB file system is filled only after the contract is written, so it is the rewrite
    // that runs out of space.
    if (!kxtest::MountSmallFileSystem(full, 64 * 1024))
      return kxtest::SkipChild("no small file system can be made here");
    std::string bytes;
    if (!ToolsOrder().SerializePartialToString(&bytes)) return "the order did not serialize";
    const std::string path = full + "/" + kOrderSoftwareName;
    WriteBytes(path, bytes);
    kxtest::FillFileSystem(full);
    const double width = 92.5, height = 56;
    Store().SaveContractModelSize(path.c_str(), &width, &height);
    const KxLocalConfig::ContractWrite write =
        Store().SaveContractCheck(path.c_str(), std::string(8192, 'c').c_str(), "r");
    if (write.written || write.reason != std::strerror(ENOSPC))
      return "the mark's failure was not told: " + write.reason;
    if (ReadBytes(path) != bytes) return "the contract changed";
    const auto left = std::distance(std::filesystem::directory_iterator(full), std::filesystem::directory_iterator());
    // The contract and the filler FillFileSystem made are expected; any further entry is something
    // the failed rewrite left behind.
    if (left != 2) return std::to_string(left) + " files left; the contract and the filler expected";
    return "";
  });
  if (outcome.skipped) GTEST_SKIP() << outcome.message;
  EXPECT_TRUE(outcome.passed) << outcome.message;
}

// The folder keeps everything up to and including the later of the last backslash and last slash,
// and the base keeps the rest. Without a separator the folder is empty; a trailing separator
// leaves the base empty.
TEST(ContractPaths, NamesAndFoldersAreCutAtTheLastSeparatorOfEitherKind) {
  const struct {
    const char* path;
    const char* folder;
    const char* base;
  } cases[] = {
      {"C:\\模板\\名片\\front.cdr", "C:\\模板\\名片\\", "front.cdr"},
      {"/docs/订单/契约数据.kxd", "/docs/订单/", "契约数据.kxd"},
      {"C:\\a/b\\c/名片.cdr", "C:\\a/b\\c/", "名片.cdr"},
      {"bare.cdr", "", "bare.cdr"},
      {"folder\\", "folder\\", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.folder, FolderOf(c.path)) << c.path;
    EXPECT_EQ(c.base, BaseNameOf(c.path)) << c.path;
  }
}

}  // namespace
