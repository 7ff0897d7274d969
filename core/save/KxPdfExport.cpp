#include "KxPdfExport.h"

#include <KxHostVersion.h>

#include "KxFileReplace.h"
#include "KxSaveText.h"

#include <shlwapi.h>

namespace {

bool Exists(const std::string& path) { return PathFileExistsA(path.c_str()) != FALSE; }

// The host's reason, then its own description (which names the file), else the file.
std::wstring PublishFailureText(const kx::HostError& error, const std::string& path) {
  std::wstring text = L"保存PDF失败: " + error.ErrorMessage();
  text += L"\n" + (error.Description().empty() ? KxWideText(path) : error.Description());
  return text;
}

}  // namespace

void KxEnsureFolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos || cut == 0) return;
  const std::string folder = path.substr(0, cut);
  if (!Exists(folder)) CreateDirectoryA(folder.c_str(), nullptr);
}

void KxHideGridLayer(const kxhost::Document& document) {
  try {
    document.MasterPage().GridLayer().SetPrintable(VARIANT_FALSE);
  } catch (const kx::HostError&) {
  }
}

void SaveDocumentAs(const kxhost::Application& application, const kxhost::Document& document, const std::string& path,
                    bool close) {
  kxhost::SaveOptions options = application.CreateSaveOptions();
  // Save options in the host's order: native format, the rest fixed.
  options.SetOption(7, -1);
  options.SetOption(1, kxhost::kNativeFormat);
  options.SetOption(8, 0);
  options.SetOption(4, 0);
  options.SetOption(6, -1);
  options.SetOption(2, 0);
  options.SetOption(5, -1);
  document.SaveAs(KxHostPath(path), options);
  if (close) document.Close();
}

int ExportPdf(const kxhost::Application&, HWND owner, const kxhost::Document& document, const std::string& path,
              const KxPdfOptions& options, bool close, IKxLogger* logger) {
  KxHideGridLayer(document);
  KxSetExportPdfOptions(document, options, KxHostVersion() == 16);
  KxEnsureFolderOf(path);

  // Judged by the rule every writer follows, before anything is done: the
  // host's publish replaces the file through a temporary one, so an old PDF
  // is neither moved nor lost.
  std::wstring target;
  std::string refusal = KxWhyNoHostPath(path, &target);
  if (refusal.empty()) refusal = WhyNotReplaceable(target);
  if (!refusal.empty()) {
    if (logger) logger->LogWarn("保存PDF失败: %s: %s", path.c_str(), refusal.c_str());
    MessageBoxW(owner, L"保存PDF失败, 请确认目标文件是否已经打开!", L"警告", MB_OK | MB_ICONERROR);
    return 0;
  }
  try {
    document.PublishToPDF(target);
  } catch (const kx::HostError& error) {
    // The user is told why (a full disk, a folder that may not be written);
    // the error goes on to be logged where the command ends.
    MessageBoxW(owner, PublishFailureText(error, path).c_str(), L"警告", MB_OK | MB_ICONERROR);
    throw;
  }
  if (close) document.Close();
  return 1;
}
