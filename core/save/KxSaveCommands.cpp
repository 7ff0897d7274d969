/*
 * Runs the save command and the publish-PDF command on the active document. Save goes through the
 * update gate, then a save-as dialog for non-plain users, then a PDF pre-check when output is PDF,
 * then the check-save dialog. That dialog's answer chooses between exporting to the services' PDF
 * path, asking for a file name, and saving to the chosen file. The pre-check leaves its edits in
 * one command group that later steps undo on failure or cancel. Publishing requires every piece on
 * every page to have one rounded size.
 */
#include "KxSaveCommands.h"

#include "KxSaveText.h"

#include <KxContractPaths.h>

#include <IKxPagingCommand.h>
#include <KxGuideLineAction.h>
#include <KxGuideLineActionParameter.h>
#include <KxCommandContext.h>
#include <KxRoundTo.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cctype>

using ZaRovavoz::KxCorelDRAW::Actions::KxGuideLineActionParameter;

namespace {

// Paths read from the host are cut to 1023 characters before use. The dialog buffer holds 260 wide
// characters, one of them kept for the terminator, so the length message states 259.
constexpr int kPathLimit = 1023;
constexpr DWORD kFileNameLimit = 260;

// Longer text is cut to the limit with no error.
std::string Limited(std::string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// Shape and page sizes are compared only after conversion to millimetres and RoundTo(…, 1), not as
// raw doubles.
double Millimetres(const kxhost::Document& document, double length) {
  return RoundTo(document.ToUnits(length, kxhost::UnitMillimeter), 1);
}

// The extension check ignores case: "A.PDF" passes, and any text shorter than four characters
// fails.
bool IsPdfName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".pdf";
}

enum class Scan { Passed, SeveralPieces, SizeDiffers };

// Walks the pages from the first; the first page that holds several pieces
// or a piece not of page size ends it. Guidelines are deleted on the way.
Scan ScanPages(const kxhost::Document& document, long& total) {
  // total counts the non-guideline shapes on every page scanned before the walk stopped, and
  // PdfPreCheck uses it to spot an empty document.
  total = 0;
  kxhost::Pages pages = document.Pages();
  for (LONG j = 1; j <= pages.Count(); ++j) {
    kxhost::Page page = pages.Item(j);
    kxhost::Shapes shapes = page.Shapes();
    long count = 0;
    bool same = true;
    // i advances only past a kept shape: after Delete, the next shape moves into index i, and
    // stepping on would skip it.
    for (LONG i = 1; i <= shapes.Count();) {
      kxhost::Shape shape = shapes.Item(i);
      if (shape.Type() == kxhost::ShapeGuideline) {
        shape.Delete();
        continue;
      }
      ++count;
      ++total;
      ++i;
      // Once a mismatch is found, same stays false and the remaining shapes of that page are not
      // measured.
      if (same)
        same = Millimetres(document, shape.SizeWidth()) == Millimetres(document, page.SizeWidth()) &&
               Millimetres(document, shape.SizeHeight()) == Millimetres(document, page.SizeHeight());
    }
    // The piece count is checked before the size, so a page holding two shapes reports
    // SeveralPieces even when their sizes also differ. A page with no shapes passes.
    if (count > 1) return Scan::SeveralPieces;
    if (!same) return Scan::SizeDiffers;
  }
  return Scan::Passed;
}

}  // namespace

bool PdfPreCheck(KxCommandContext& context, const kxhost::Document& document) {
  // The group covers guide deletion and any smart paging, so each later Undo(0), here or in
  // AskPdfFileName, takes them back together.
  document.BeginCommandGroup(L"发布PDF预检");
  KxGuideLineActionParameter deleteGuides(&context, document, nullptr, 0);
  deleteGuides.askGroup = false;
  deleteGuides.mode = KxGuideLineActionParameter::kDelete;
  if (context.guideLineAction) context.guideLineAction->Execute(deleteGuides, 0);

  long total = 0;
  bool passed = false;
  // The scan repeats only after smart paging reports success. Answering No, a missing paging
  // command, or failed paging ends the loop with passed false, so the group is undone with no
  // further message.
  for (;;) {
    const Scan scan = ScanPages(document, total);
    if (scan == Scan::SeveralPieces) {
      const int answer = MessageBoxW(context.mainWindow, L"发现页面中存在多个物件, 是否执行\"智能分页\"?", L"警告",
                                     MB_YESNO | MB_ICONQUESTION);
      if (answer == IDYES && context.pagingCommand && context.pagingCommand->OnPagingCommand(false, true)) continue;
    } else if (scan == Scan::SizeDiffers) {
      MessageBoxW(context.mainWindow, L"保存PDF失败, 发现页面大小与物件大小不一致.", L"警告", MB_OK | MB_ICONWARNING);
    } else {
      passed = true;
    }
    break;
  }
  document.EndCommandGroup();
  // When every page passes but total is 0, the document has no pieces: the message is shown, the
  // group is undone, and false is returned.
  if (passed && total > 0) return true;
  if (passed) MessageBoxW(context.mainWindow, L"保存PDF失败, 文档中没有物件.", L"警告", MB_OK | MB_ICONWARNING);
  document.Undo(0);
  return false;
}

void AskPdfFileName(KxCommandContext& context, const KxPdfOptions& options) {
  kxhost::Document document = context.application.ActiveDocument();
  // A saved document's PDF goes to the same folder under its name with the extension replaced by
  // ".pdf". An unsaved document has an empty full name and goes through the file dialog instead.
  std::string path = Limited(KxNarrowText(document.FullFileName()), kPathLimit);
  if (!path.empty()) {
    path = KxWithoutExtension(path) + ".pdf";
  } else {
    std::wstring name = document.Name();
    // ".pdf" is appended only when KxWithoutExtension leaves the name unchanged; for example
    // "Graphic1" becomes "Graphic1.pdf".
    if (KxWithoutExtension(KxNarrowText(name)) == KxNarrowText(name)) name += L".pdf";
    wchar_t file[kFileNameLimit] = L"";
    for (;;) {
      // The buffer is refilled every round because the previous dialog may have written into it.
      std::fill_n(file, kFileNameLimit, L'\0');
      std::copy_n(name.c_str(), std::min<size_t>(name.size(), kFileNameLimit - 1), file);
      OPENFILENAMEW dialog{};
      dialog.lStructSize = sizeof dialog;
      dialog.hwndOwner = context.mainWindow;
      dialog.lpstrTitle = L"保存";
      dialog.lpstrFilter = L"Adobe PDF 文件(*.pdf)\0*.pdf\0";
      dialog.lpstrDefExt = L"pdf";
      dialog.lpstrFile = file;
      dialog.nMaxFile = kFileNameLimit;
      dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
      dialog.FlagsEx = OFN_EX_NOPLACESBAR;
      if (GetSaveFileNameW(&dialog)) break;
      // A path longer than the buffer is no cancel: the user is told and
      // asked again.
      if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL) {
        document.Undo(0);  // takes back the pre-check
        return;
      }
      const std::wstring text = L"文件路径过长: 所选的路径超过" + std::to_wstring(kFileNameLimit - 1) +
                                L"个字符的上限, 未保存. 请选择较短的文件名或目录.";
      MessageBoxW(context.mainWindow, text.c_str(), L"警告", MB_OK | MB_ICONWARNING);
    }
    path = KxNarrowText(file);
  }
  // The export closes the document and logs through the context. Its return value is not checked
  // here, since a refusal has already been shown to the user.
  ExportPdf(context.application, context.mainWindow, document, path, options, true, &context);
}

void SaveOrExport(KxCommandContext& context, const kxhost::Document& document, const std::string& path, bool outputPdf,
                  const KxPdfOptions& options, bool close) {
  if (outputPdf)
    ExportPdf(context.application, context.mainWindow, document, path, options, close, &context);
  else
    SaveDocumentAs(context.application, document, path, close);
}

void SaveToChosenFile(KxCommandContext& context, KxSaveServices& services, bool outputPdf, const KxPdfOptions& options,
                      bool close) {
  const std::string name = services.GetSaveFile();
  // No name was chosen (or it did not fit): there is nowhere to save to.
  if (name.empty()) return;
  SaveOrExport(context, context.application.ActiveDocument(), name, outputPdf, options, close);
}

void OnSaveCommand(KxCommandContext& context, KxSaveServices& services) {
  const bool plain = services.IsPlainUser();
  if (!services.IsUpToDate()) {
    services.ShowCheckUpdateDialog();
    return;
  }
  kxhost::Document document = context.application.ActiveDocument();
  if (!document) return;
  // Plain users skip the save-as dialog. Anyone else must accept it with 1, or nothing happens.
  if (!plain && services.ShowSaveAsDialog(KxNarrowText(document.Name())) != 1) return;
  const KxPdfOptions options = services.GetPdfOptions();
  // The pre-check runs only for PDF output, and plain users always take the PDF path.
  if ((plain || options.isOutputPDF) && !PdfPreCheck(context, document)) return;

  const int result = services.ShowCheckSaveDialog(document, context.application);
  // Result 4 means there is no contract file. A plain user then picks a PDF name; anyone else
  // saves or exports, as the preset says, to the file chosen in the save-as dialog.
  if (result == 4) {
    if (plain)
      AskPdfFileName(context, options);
    else
      SaveToChosenFile(context, services, options.isOutputPDF, options, options.isCloseBySave);
    return;
  }
  if (result != 1) return;
  kxhost::Document active = context.application.ActiveDocument();
  const std::string documentPath = Limited(KxNarrowText(active.FullFileName()), kPathLimit);
  // Unlike the publish command, this call passes readContract as false.
  const std::string pdfPath = Limited(services.GetPdfPath(documentPath, false), kPathLimit);
  // SaveCheckResult and the shell open follow only a return of 1. A host error raised by ExportPdf
  // passes out of this function and skips both.
  if (ExportPdf(context.application, context.mainWindow, active, pdfPath, options, true, &context) != 1) return;
  services.SaveCheckResult(documentPath);
  // Only a PDF that is there is handed to the shell.
  if (IsPdfName(pdfPath) && PathFileExistsA(pdfPath.c_str()))
    ShellExecuteA(nullptr, "open", pdfPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void OnPublishPdfCommand(KxCommandContext& context, KxSaveServices& services) {
  kxhost::Document document = context.application.ActiveDocument();
  // Only a document saved to a file can be published.
  if (!document || document.FileName().empty() || document.FilePath().empty()) return;
  double refW = 0, refH = 0;
  kxhost::Pages pages = document.Pages();
  for (LONG j = 1; j <= pages.Count(); ++j) {
    kxhost::Shapes shapes = pages.Item(j).Shapes();
    for (LONG i = 1; i <= shapes.Count(); ++i) {
      kxhost::Shape shape = shapes.Item(i);
      if (shape.Type() == kxhost::ShapeGuideline) continue;
      const double width = shape.SizeWidth(), height = shape.SizeHeight();
      // The reference size comes from the first non-guideline shape. A zero dimension leaves its
      // reference at 0, so the next shape's value becomes the reference and is compared equal to
      // itself.
      if (refW == 0) refW = width;
      if (refH == 0) refH = height;
      // Sizes are compared across all pages rather than against each page, and the message box is
      // shown without an owner window.
      if (RoundTo(width, 1) != RoundTo(refW, 1) || RoundTo(height, 1) != RoundTo(refH, 1)) {
        MessageBoxW(nullptr, L"发现物件尺寸不一致, 请修正不一致的物件尺寸后, 再使用发布PDF.", L"警告", MB_OK);
        return;
      }
    }
  }
  const std::string documentPath = Limited(KxNarrowText(document.FullFileName()), kPathLimit);
  const std::string pdfPath = Limited(services.GetPdfPath(documentPath, true), kPathLimit);
  ExportPdf(context.application, context.mainWindow, document, pdfPath, services.GetPdfOptions(), true, &context);
}
