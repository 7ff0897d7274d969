// The contract-data file beside a document. Its name chooses the schema:
// "契约数据.kxd" holds the order software's message, any other name the QVD one.
#include "KxLocalConfig.h"

#include "CraftItem.pb.h"
#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxContractCraft.h"
#include "KxTextCompare.h"
#include "KxTextConvert.h"
#include "QVD/ShareOderInfo.pb.h"
#include "ShareOderInfo.pb.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace Tools = KxC::Tools::ProtoBuf;
namespace QVD = KxC::Quillmark::ProtoBuf::proto::QVD;

namespace {

const char kOrderSoftwareFileName[] = "契约数据.kxd";

std::string ToAnsi(const std::string& utf8) {
  std::unique_ptr<char[]> ansi(Utf8ToAnsi(utf8.c_str()));
  return ansi ? std::string(ansi.get()) : std::string();
}

KxContractCraft* MakeCraft(const Tools::CraftItem& item) {
  auto* craft = new KxContractCraft;
  craft->CateCode = ToAnsi(item.craftcatecode_nvarchar());
  craft->CateName = ToAnsi(item.craftcatename_nvarchar());
  craft->Code = ToAnsi(item.craftcode_nvarchar());
  craft->Name = ToAnsi(item.craftname_nvarchar());
  craft->Props = ToAnsi(item.craftprops_nvarchar());
  craft->Codes = ToAnsi(item.craftcodes_nvarchar());
  craft->IsPrint = item.isprint_tinyint() != 0;
  craft->IsRemark = item.isremark_tinyint() != 0;
  return craft;
}

KxContractCraft* MakeCraft(const QVD::Craft& item) {
  auto* craft = new KxContractCraft;
  craft->CateCode = ToAnsi(item.pcraftcode());
  craft->CateName = ToAnsi(item.pcraftname());
  craft->Code = ToAnsi(item.craftcode());
  craft->Name = ToAnsi(item.craftname());
  craft->IsPrint = item.isprint();
  // The QVD schema carries no remark flag.
  craft->IsRemark = false;
  return craft;
}

template <typename T, typename V>
void Put(T* target, V value) {
  if (target) *target = static_cast<T>(value);
}

// Both schemas share the order fields' names, numbers and encodings.
template <typename Order>
void CopyOrder(const Order& order, std::string* orderNo, int* pieces, int* modules, int* faces, int* uvType,
               double* standardModuleWidth, double* standardModuleHeight, QString* mainColor, QString* remark,
               std::string* date, std::string* fileName, std::string* checkMan, std::string* paper, int* printCount,
               bool* isAlbum, int* pageNumberLimit, std::string* templateFolder,
               std::vector<KxContractCraft*>* crafts) {
  Put(orderNo, ToAnsi(order.orderno()));
  Put(pieces, order.pieces());
  Put(modules, order.modules());
  Put(faces, order.isdoubleside() ? 2 : 1);
  Put(uvType, static_cast<int>(order.uvtype()));
  Put(standardModuleWidth, order.standardmodulewidth());
  Put(standardModuleHeight, order.standardmoduleheight());
  if (mainColor)
    *mainColor = QString::fromLocal8Bit(order.maincolor().data(), static_cast<int>(order.maincolor().size()));
  if (remark) *remark = QString::fromStdString(order.remark());
  Put(date, ToAnsi(order.date()));
  Put(fileName, ToAnsi(order.filename()));
  Put(checkMan, ToAnsi(order.checkman()));
  Put(paper, ToAnsi(order.paper()));
  Put(printCount, order.printcount());
  Put(isAlbum, order.isalbum());
  Put(pageNumberLimit, order.pagenumberlimit());
  // The folder of the first template, with its trailing separator; cut in
  // UTF-8, where a separator byte is never part of another character. No
  // template (or a bare file name) gives no folder rather than a stale one,
  // and so does a path with a zero byte: the converted text would end there,
  // naming some other place without its separator.
  const std::string firstTemplate =
      order.crafttemplatefilefullpathlist_size() > 0 ? order.crafttemplatefilefullpathlist(0) : std::string();
  const std::string folder = FolderOf(firstTemplate);
  Put(templateFolder, folder.find('\0') == std::string::npos ? ToAnsi(folder) : std::string());
  if (crafts) {
    for (const auto& item : order.craftlist()) crafts->push_back(MakeCraft(item));
  }
}

}  // namespace

KxFileReadResult KxLocalConfig::ReadContractData(const char* path, std::string* orderNo, int* pieces, int* modules,
                                                 int* faces, int* uvType, double* standardModuleWidth,
                                                 double* standardModuleHeight, QString* mainColor, QString* remark,
                                                 std::string* date, std::string* fileName, std::string* checkMan,
                                                 std::string* paper, int* printCount, bool* isAlbum,
                                                 int* pageNumberLimit, std::string* templateFolder,
                                                 std::vector<KxContractCraft*>* crafts, std::string* reason) {
  if (!path || !PathExists(path)) return KxFileReadResult::Missing;

  std::unique_ptr<google::protobuf::Message> order;
  if (BaseNameOf(path) == kOrderSoftwareFileName)
    order.reset(new Tools::ShareOderInfo);
  else
    order.reset(new QVD::ShareOderInfo);

  const KxFileReadResult result = ReadMessageFile(path, order.get(), kMaxContractFileBytes, reason);
  switch (result) {
    case KxFileReadResult::OpenFailed: LogWarning(CdrFileWording().readOpenFailed); return result;
    case KxFileReadResult::Damaged:
    case KxFileReadResult::Incomplete: LogWarning(CdrFileWording().readDamaged); break;
    case KxFileReadResult::Missing:
    case KxFileReadResult::Parsed: break;
  }

  if (auto* tools = dynamic_cast<Tools::ShareOderInfo*>(order.get())) {
    CopyOrder(*tools, orderNo, pieces, modules, faces, uvType, standardModuleWidth, standardModuleHeight, mainColor,
              remark, date, fileName, checkMan, paper, printCount, isAlbum, pageNumberLimit, templateFolder, crafts);
  } else if (auto* qvd = dynamic_cast<QVD::ShareOderInfo*>(order.get())) {
    CopyOrder(*qvd, orderNo, pieces, modules, faces, uvType, standardModuleWidth, standardModuleHeight, mainColor,
              remark, date, fileName, checkMan, paper, printCount, isAlbum, pageNumberLimit, templateFolder, crafts);
  }
  return result;
}

namespace {

// The writers go through the order software's schema whatever the file's
// name; fields of the other schema that it reads differently travel through
// as unknown fields. A file that was not read in full is left alone, and a
// missing one is not created: a file holding only the corrected fields would
// give the document an empty order that every later check reads.
template <typename Change>
KxLocalConfig::ContractWrite RewriteContract(const char* path, Change change,
                                             const std::function<void(const char*)>& warn) {
  KxLocalConfig::ContractWrite write;
  Tools::ShareOderInfo order;
  switch (ReadMessageFile(path, &order, kMaxContractFileBytes, &write.reason)) {
    case KxFileReadResult::Missing:
      write.unread = true;
      write.reason = std::strerror(ENOENT);
      return write;
    case KxFileReadResult::OpenFailed:
      warn(CdrFileWording().readOpenFailed);
      write.unread = true;
      return write;
    case KxFileReadResult::Damaged:
      warn(CdrFileWording().readDamaged);
      write.unread = true;
      write.reason = "文件已经损坏";
      return write;
    case KxFileReadResult::Incomplete:
    case KxFileReadResult::Parsed: break;
  }
  change(order);
  write.written = WriteMessageFile(path, order, &write.reason) == KxFileWriteResult::Written;
  if (!write.written) warn(("保存契约数据失败: " + write.reason).c_str());
  return write;
}

}  // namespace

void KxLocalConfig::SaveContractModelSize(const char* path, const double* width, const double* height) {
  if (!path || !width || !height) return;
  RewriteContract(
      path,
      [&](Tools::ShareOderInfo& order) {
        order.set_standardmodulewidth(*width);
        order.set_standardmoduleheight(*height);
      },
      [this](const char* text) { LogWarning(text); });
}

KxLocalConfig::ContractWrite KxLocalConfig::SaveContractCheck(const char* path, QString color, QString remark) {
  if (!path) return ContractWrite{false, true, std::strerror(ENOENT)};
  return RewriteContract(
      path,
      [&](Tools::ShareOderInfo& order) {
        order.set_maincolor(color.toStdString());
        order.set_remark(remark.toStdString());
        order.set_ischeck(true);
      },
      [this](const char* text) { LogWarning(text); });
}
