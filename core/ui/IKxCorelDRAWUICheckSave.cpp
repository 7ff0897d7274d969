// The check before save: the job sheet, the order-page check against the
// contract data, and the check-before-save dialog with its model-size
// correction.

#include "IKxCorelDRAWUI.h"

#include "IKxJobSheetServices.h"
#include "KxConfigFile.h"
#include "KxContractCraft.h"
#include "KxContractPaths.h"
#include "KxFormatG.h"
#include "KxLocalConfig.h"
#include "dialogs/KxCheckSaveDialog.h"

#include <kxhost/Application.h>
#include <kxhost/Document.h>
#include <kxhost/Page.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString G(double value) { return QString::fromStdString(KxFormatG(value)); }

// Sides above 0 keep the models-per-page division defined.
bool IsUsableSide(double side) { return std::isfinite(side) && side > 0; }

// How many models of side b fit along a page side a, as the order check
// counts them.
double Fit(double a, double b) { return std::floor((b + a - 1) / b); }

// Turns the host's integer main-window handle into an HWND so it can own the message boxes in
// CheckOrderSheet.
HWND MainWindowOf(const kxhost::Application& application) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(application.MainWindow().Handle()));
}

// Substring test used to sort pages by the markers in their names.
bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

}  // namespace

// The order of steps matters: the held application, the contract fields from ReadContract and the
// job-sheet result must all be ready before CheckOrderPages fills checkMessage_ for the dialog.
int IKxCorelDRAWUI::ShowCheckSaveDialog(const kxhost::Document& document, const kxhost::Application& application) {
  // CheckOrderSheet dereferences heldApplication_, and OnCheckSaveModify falls back to its active
  // document, so it must be set first.
  heldApplication_ = std::make_unique<kxhost::Application>(application);
  const std::string documentPath = KxDocumentPath(document);
  const std::string contract = ExistingContractFile(documentPath);
  // Returns 4 when no contract file is found beside the document. This is kept apart from the
  // dialog's Cancelled result.
  if (contract.empty()) return 4;
  if (!PassGates(nullptr)) return KxDialog::Cancelled;
  // ReadContract resets and refills ContractCrafts, the module size, Faces, UVType and the album
  // fields that both checks below read.
  ReadContract(contract);
  if (!CheckOrderSheet(document, documentPath)) return KxDialog::Cancelled;

  // The dialog is built once and reused, so its signals are connected only on creation and never
  // twice.
  if (!checkSaveDialog_) {
    checkSaveDialog_ = new KxCheckSaveDialog(hostWindow_, this, nullptr, Qt::WindowFlags());
    connect(checkSaveDialog_, &KxCheckSaveDialog::OnCompleted, this, &IKxCorelDRAWUI::OnCheckSaveCompleted);
    connect(checkSaveDialog_, &KxCheckSaveDialog::OnModifyed, this, &IKxCorelDRAWUI::OnCheckSaveModify);
    connect(checkSaveDialog_, &KxCheckSaveDialog::OnChangeRemark, this, &IKxCorelDRAWUI::OnChangeRemark);
  }
  // CheckOrderPages takes a non-const document and may swap an empty handle for the active
  // document, so it gets a copy.
  kxhost::Document checked = document;
  const bool passed = CheckOrderPages(checked);
  std::vector<QString> remarks;
  if (localConfig_) localConfig_->LoadRemarks(&remarks);
  checkSaveDialog_->SetData(QString::fromStdWString(document.Name()), MainColor, Remark, remarks, checkMessage_, passed,
                            IsAlbum, StandardModuleWidth, StandardModuleHeight, false);
  checkSaveDialog_->Open();
  // Returns the dialog's Result as it stands once Open returns.
  return checkSaveDialog_->Result;
}

// Runs only when a contract craft is marked as print. It offers to save or delete any job-sheet
// page still in the document. It returns true only when the job-sheet PDF already exists on disk.
bool IKxCorelDRAWUI::CheckOrderSheet(const kxhost::Document& document, const std::string& documentPath) {
  const bool printed = std::any_of(ContractCrafts.begin(), ContractCrafts.end(),
                                   [](const KxContractCraft* craft) { return craft->IsPrint; });
  if (!printed) return true;
  const HWND owner = MainWindowOf(*heldApplication_);
  const kxhost::Pages pages = document.Pages();
  const LONG count = pages.Count();
  for (LONG number = 1; number <= count; ++number) {
    if (!Contains(pages.Item(number).Name(), L"加工单:")) continue;
    const int answer =
        MessageBoxW(owner, L"检查到有加工单文件未保存，是否保存加工单?", L"提示", MB_YESNO | MB_ICONQUESTION);
    if (jobSheetServices_) {
      if (answer == IDYES)
        jobSheetServices_->SaveOrderSheet();
      else
        jobSheetServices_->DeleteOrderSheetPages();
    }
    // Only the first job-sheet page prompts; the one answer covers all of them.
    break;
  }
  // GetOrderSheetPath leaves the buffer untouched for an empty path, so the buffer starts empty.
  // It may also call ReadContract again.
  char sheet[kKxPathBufferSize] = "";
  GetOrderSheetPath(sheet, kKxPathBufferSize, documentPath.c_str());
  if (sheet[0] && PathExists(sheet)) return true;
  const int answer = MessageBoxW(owner, L"检查到没有加工单文件，是否创建加工单?", L"提示", MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES && jobSheetServices_) jobSheetServices_->GenerateOrderSheet();
  // Returns false even when the user chooses to create the sheet, so the save check stops at this
  // point.
  return false;
}

bool IKxCorelDRAWUI::CheckOrderPages(kxhost::Document& document) {
  // A default, empty document stands for the active document of the held application.
  if (!document && heldApplication_) document = heldApplication_->ActiveDocument();
  checkMessage_.clear();
  // The module sides are divisors in Fit, so a zero, negative or non-finite side is reported
  // before any page is measured.
  if (!IsUsableSide(StandardModuleWidth) || !IsUsableSide(StandardModuleHeight)) {
    checkMessage_ = Text("契约模尺寸无效[%1x%2]").arg(G(StandardModuleWidth), G(StandardModuleHeight)) + kCrLf;
    return false;
  }

  const kxhost::Pages pages = document.Pages();
  const LONG count = pages.Count();
  // perPage is overwritten on every page, so only the last page's count reaches the comparison.
  // With no pages it stays 1.
  double perPage = 1;
  double widest = 0, tallest = 0;
  int front = 0, back = 0, uvFront = 0, uvBack = 0, uvTotal = 0;
  for (LONG number = 1; number <= count; ++number) {
    const kxhost::Page page = pages.Item(number);
    const double width = document.ToUnits(page.SizeWidth(), kxhost::UnitMillimeter);
    const double height = document.ToUnits(page.SizeHeight(), kxhost::UnitMillimeter);
    const std::wstring name = page.Name();
    // Takes the smaller of the two orientations. For a 210x297 page and 100x150 models: upright
    // gives 3 * 2 = 6, and turned gives 2 * 3 = 6, so the result is 6.
    perPage = std::min(Fit(width, StandardModuleWidth) * Fit(height, StandardModuleHeight),
                       Fit(width, StandardModuleHeight) * Fit(height, StandardModuleWidth));
    widest = std::max(widest, width);
    tallest = std::max(tallest, height);
    // UV is tested first because "UV正面" also contains "正面". A UV page with neither side marker
    // counts only in uvTotal.
    if (Contains(name, L"UV")) {
      ++uvTotal;
      if (Contains(name, L"UV正面"))
        ++uvFront;
      else if (Contains(name, L"UV背面"))
        ++uvBack;
    } else if (Contains(name, L"正面")) {
      ++front;
    } else if (Contains(name, L"背面")) {
      ++back;
    }
  }
  // A module tiny beside its page gives a count no int holds.
  if (!(perPage >= 0 && perPage <= INT_MAX)) {
    checkMessage_ = Text("契约模尺寸无效[%1x%2]").arg(G(StandardModuleWidth), G(StandardModuleHeight)) + kCrLf;
    return false;
  }
  return CompareOrderPages(front, back, uvFront, uvBack, uvTotal, int(count), int(perPage), widest, tallest);
}

// Each failed rule appends its line to checkMessage_ and clears passed. The result is true only if
// no rule failed; then the message is replaced by a one-line summary.
bool IKxCorelDRAWUI::CompareOrderPages(int front, int back, int uvFront, int uvBack, int uvTotal, int pageCount,
                                       int modelsPerPage, double widestWidth, double tallestHeight) {
  checkMessage_.clear();
  if (UVType < 0 || UVType > 2) {
    checkMessage_ = Text("契约UV类型无效[%1]").arg(UVType) + kCrLf;
    return false;
  }
  const int face = Faces;
  const int uv = UVType;
  // faces is the number of pages one piece takes. With Faces 2 and UVType 2 it is 4, so 12 pages
  // give 3 pieces.
  const int faces = face + uv;
  const int pages = pageCount;
  const int pieces = pages / faces;
  const int perPage = modelsPerPage;
  const QString sides = face == 2 ? Text("双面") : Text("单面");
  const QString moduleSize = G(StandardModuleWidth) + "x" + G(StandardModuleHeight);
  bool passed = true;
  auto fail = [&](const QString& message) {
    checkMessage_ += message;
    passed = false;
  };

  // An album with a page limit compares models per page only. Everything else compares total
  // models, multiplied in 64 bits so large counts cannot overflow int. For example, 8 pages with
  // faces 2 give 4 pieces; at 6 per page that is 24, which matches a contract of Pieces 4 and
  // Modules 6.
  const bool limitedAlbum = IsAlbum && PageNumberLimit != 0;
  if (limitedAlbum && pages % faces != 0)
    fail(Text("实际页数[%1]与画册要求页数[%2]不匹配").arg(pages).arg(PageNumberLimit) + kCrLf);
  if (limitedAlbum) {
    if (perPage != Modules)
      fail(Text("画册实际:%1模").arg(perPage) + kCrLf + Text("与系统数据:%1模不符[%2]").arg(Modules).arg(moduleSize) +
           kCrLf);
  } else if (qint64(pieces) * perPage != qint64(Pieces) * Modules) {
    fail(Text("产品实际:总%1模数(%2)").arg(qint64(pieces) * perPage).arg(sides) + kCrLf +
         Text("与系统数据:总%1模不符[%2]").arg(qint64(Pieces) * Modules).arg(moduleSize) + kCrLf);
  }
  if (!IsAlbum && pages % faces != 0)
    fail(Text("实际页数[%1]与要求页数[%2]不匹配").arg(pages).arg(qint64(Pieces) * faces) + kCrLf);
  if (back > 0) {
    if (face == 1) fail(Text("单面产品不能有背面印件") + kCrLf);
    if (front != back) fail(Text("正面%1印件与背面%2印件不符").arg(front).arg(back) + kCrLf);
  }
  if (uvFront > 0 && uvFront != pieces) fail(Text("UV面%1件与印件数[%2]不符").arg(uvTotal).arg(pieces) + kCrLf);
  if (uvBack > 0 && uvFront != uvBack) fail(Text("UV正面%1件与UV背面%2件不符").arg(uvFront).arg(uvBack) + kCrLf);
  if (face == 2 && back == 0) fail(Text("双面产品未发现背面印件") + kCrLf);
  if (uv == 0 && (uvFront > 0 || uvBack > 0)) fail(Text("非UV工艺发现UV印件") + kCrLf);
  if (uv != 0 && uvFront == 0) fail(Text("UV工艺未发现正面UV印件") + kCrLf);
  if (uv == 1 && uvBack > 0) fail(Text("单面UV不能有背面UV印件") + kCrLf);
  if (uv == 2 && uvBack == 0) fail(Text("双面UV未发现背面UV印件") + kCrLf);

  // Pages that fall in none of the four counts, such as UV pages without a side marker, fail the
  // check. That message starts with a line break.
  if (pages - uvFront - back - front - uvBack > 0) {
    fail(kCrLf + Text("发现非标准页面存在印件"));
  } else if (passed) {
    // The summary uses the contract's Modules, not the measured count, and the largest width and
    // height found across all pages.
    checkMessage_ =
        Text("%1，%2件，%3模，尺寸%4×%5").arg(sides).arg(pieces).arg(Modules).arg(G(widestWidth), G(tallestHeight));
  }
  return passed;
}

// Called when the dialog changes the module size. It stores the new size, checks the pages again
// and sends only the new result back, passing empty texts and a final true. It then saves the size
// into the contract file.
void IKxCorelDRAWUI::OnCheckSaveModify(double dModelW, double dModelH) {
  StandardModuleWidth = dModelW;
  StandardModuleHeight = dModelH;
  // This runs inside the dialog's signal: a host error must not end the
  // dialog, only fail the check.
  kxhost::Document document;
  bool passed = false;
  try {
    passed = CheckOrderPages(document);
  } catch (const kx::HostError& error) {
    LogError("检查页面时宿主出错: 0x%08X", static_cast<unsigned>(error.Error()));
    checkMessage_ = Text("读取文档页面失败") + kCrLf;
  }
  if (checkSaveDialog_)
    checkSaveDialog_->SetData(QString(), QString(), QString(), {}, checkMessage_, passed, IsAlbum, dModelW, dModelH,
                              true);
  try {
    // The document can still be empty here if CheckOrderPages threw before assigning it.
    if (!document && heldApplication_) document = heldApplication_->ActiveDocument();
    const std::string contract = ExistingContractFile(KxDocumentPath(document));
    // The size is written only when a contract file exists.
    if (!contract.empty() && localConfig_) localConfig_->SaveContractModelSize(contract.c_str(), &dModelW, &dModelH);
  } catch (const kx::HostError& error) {
    LogError("保存模尺寸时宿主出错: 0x%08X", static_cast<unsigned>(error.Error()));
  }
}
