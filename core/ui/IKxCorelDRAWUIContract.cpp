// The contract-data file beside a document and the paths built from it: the
// published PDF, the job-sheet PDF, and the job sheet's data.

#include "IKxCorelDRAWUI.h"

#include "KxConfigFile.h"
#include "KxContractCraft.h"
#include "KxContractPaths.h"
#include "KxLocalConfig.h"
#include "KxTextCompare.h"
#include "KxTextConvert.h"

#include <kxhost/Document.h>

#include <windows.h>

namespace {

// This fixed name in the document's folder takes priority over a contract file named after the
// document.
const char kOrderSoftwareFileName[] = "契约数据.kxd";

}  // namespace

// Returns true only when the folder's fixed-name file exists and is copied out. Otherwise it
// writes the document's own .kxd path without checking that file and returns false. For
// folder\a.ext that means folder\契约数据.kxd first, then folder\a.kxd.
bool IKxCorelDRAWUI::GetContractPath(char* out, const char* documentPath) {
  if (!out) return false;
  out[0] = '\0';
  if (!documentPath || !*documentPath) return false;
  const std::string document(documentPath);
  const std::string named = FolderOf(document) + kOrderSoftwareFileName;
  if (PathExists(named)) return KxCopyPathOut(named, out, kKxPathBufferSize);
  KxCopyPathOut(KxWithoutExtension(document) + ".kxd", out, kKxPathBufferSize);
  return false;
}

std::string IKxCorelDRAWUI::ExistingContractFile(const std::string& documentPath) {
  char path[kKxPathBufferSize];
  GetContractPath(path, documentPath.c_str());
  // ExistingContractFile checks the written path itself, since false from GetContractPath can
  // still mean a usable .kxd. An empty result means there is no contract file.
  return path[0] && PathExists(path) ? std::string(path) : std::string();
}

// Every contract field is reset first, with Faces set to 1, so a failed or partial read never
// leaves values from an earlier document. Failure text is kept only when the file cannot be
// opened.
void IKxCorelDRAWUI::ReadContract(const std::string& path) {
  OrderNo.clear();
  Pieces = 0;
  Modules = 0;
  Faces = 1;
  UVType = 0;
  StandardModuleWidth = 0;
  StandardModuleHeight = 0;
  MainColor.clear();
  Remark.clear();
  Date.clear();
  FileName.clear();
  CheckMan.clear();
  Paper.clear();
  PrintCount = 0;
  IsAlbum = false;
  PageNumberLimit = 0;
  TemplateFolder.clear();
  ClearContractCrafts();
  contractReadFailure_.clear();
  if (!localConfig_) return;
  std::string reason;
  if (localConfig_->ReadContractData(path.c_str(), &OrderNo, &Pieces, &Modules, &Faces, &UVType, &StandardModuleWidth,
                                     &StandardModuleHeight, &MainColor, &Remark, &Date, &FileName, &CheckMan, &Paper,
                                     &PrintCount, &IsAlbum, &PageNumberLimit, &TemplateFolder, &ContractCrafts,
                                     &reason) == KxFileReadResult::OpenFailed)
    contractReadFailure_ = L"无法读取契约数据文件“" + KxWideText(path) + L"”: " + KxWideText(reason) + L".";
}

// The PDF defaults to the document's own name with a .pdf extension. The folder's fixed-name
// contract file switches it to FileName in the same folder. With readContract false, the FileName
// already loaded is used.
void IKxCorelDRAWUI::GetPdfPath(char* out, int size, const char* documentPath, bool readContract) {
  const std::string document(documentPath ? documentPath : "");
  // Without a document path there is no folder to publish into.
  std::string pdf;
  if (!document.empty()) {
    pdf = KxWithoutExtension(document) + ".pdf";
    const std::string contract = FolderOf(document) + kOrderSoftwareFileName;
    if (PathExists(contract)) {
      if (readContract) ReadContract(contract);
      // A FileName that fails KxIsPlainFileName keeps the document-based name and logs a warning.
      if (KxIsPlainFileName(FileName))
        pdf = FolderOf(document) + FileName + ".pdf";
      else
        LogWarn("契约数据的文件名[%s]无效, PDF以文档命名", FileName.c_str());
    }
  }
  // With no document path an empty string is copied out.
  KxCopyPathOut(pdf, out, size);
}

// Like GetPdfPath, but it always re-reads the contract, which overwrites every contract field. It
// writes nothing for an empty path, so callers must pass a buffer that already starts empty.
void IKxCorelDRAWUI::GetOrderSheetPath(char* out, int size, const char* documentPath) {
  if (!documentPath || !*documentPath) return;
  const std::string document(documentPath);
  const std::string folder = FolderOf(document);
  std::string sheet = folder + "加工单_" + BaseNameOf(KxWithoutExtension(document)) + ".pdf";
  const std::string contract = folder + kOrderSoftwareFileName;
  if (PathExists(contract)) {
    ReadContract(contract);
    if (KxIsPlainFileName(FileName))
      sheet = folder + "加工单-" + FileName + ".pdf";
    else
      LogWarn("契约数据的文件名[%s]无效, 加工单以文档命名", FileName.c_str());
  }
  KxCopyPathOut(sheet, out, size);
}

// The outputs are left untouched when no contract file exists. crafts receives copies of the
// pointers in ContractCrafts, not copies of the crafts.
void IKxCorelDRAWUI::GetOrderSheetData(const kxhost::Document& document, std::vector<KxContractCraft*>& crafts,
                                       std::string& templateFolder, std::string& orderNo, std::string& date,
                                       std::string& fileName, std::string& checkMan, std::string& paper,
                                       int& printCount, int& faces) {
  contractReadFailure_.clear();
  const std::string contract = ExistingContractFile(KxDocumentPath(document));
  if (contract.empty()) return;
  ReadContract(contract);
  crafts = ContractCrafts;
  templateFolder = TemplateFolder;
  orderNo = OrderNo;
  date = Date;
  fileName = FileName;
  checkMan = CheckMan;
  paper = Paper;
  printCount = PrintCount;
  faces = Faces;
}

// Writes the dialog's MainColor and Remark into the contract file. If that fails, the warning says
// whether the file could not be read or could not be written.
void IKxCorelDRAWUI::SaveCheckResult(const char* documentPath) {
  const std::string contract = ExistingContractFile(documentPath ? documentPath : "");
  if (contract.empty() || !localConfig_) return;
  const KxLocalConfig::ContractWrite write = localConfig_->SaveContractCheck(contract.c_str(), MainColor, Remark);
  if (write.written) return;
  // The PDF is out; the order software must not take the order as checked.
  const std::wstring text = L"PDF已保存, 但订单未能标记为已检查: 无法" +
                            std::wstring(write.unread ? L"读取" : L"写入") + L"契约数据文件“" + KxWideText(contract) +
                            L"”: " + KxWideText(write.reason) + L".";
  MessageBoxW(hostWindow_, text.c_str(), L"警告", MB_OK | MB_ICONWARNING);
}
