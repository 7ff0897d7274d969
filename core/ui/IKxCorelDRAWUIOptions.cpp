// The settings dialog: options, quick sizes and product models.

#include "IKxCorelDRAWUI.h"

#include "IKxContextServices.h"
#include "KxLocalConfig.h"
#include "KxProductModelRecord.h"
#include "dialogs/KxOptionsDialog.h"

#include <windows.h>

#include <string>

namespace {

// The configuration files' names are ASCII.
std::wstring KxWideName(const std::string& name) { return std::wstring(name.begin(), name.end()); }

}  // namespace

int IKxCorelDRAWUI::ShowOptionsDialog(HWND parent) {
  if (!PassGates(parent)) return KxDialog::Cancelled;
  if (!optionsDialog_) {
    optionsDialog_ = new KxOptionsDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(optionsDialog_, &KxOptionsDialog::OnCompleted, this, &IKxCorelDRAWUI::OnOptionsCompleted);
    connect(optionsDialog_, &KxOptionsDialog::LogoutRequested, this, [this] { Logout(); });
  }
  QList<KxQuickSize> sizes;
  for (const KxQuickSize* size : SizeList) sizes.append(*size);
  optionsDialog_->SetOptions(currentUser_, IsAutoGroupOpen, IsAutoNoBorder, PDFVersion, BitmapCompression, JPEGQuality,
                             ColorResolution, GrayResolution, MonoResolution, ColorMode, IsEmbedIccFile, sizes);
  optionsDialog_->SetProductModels(&productModels_);
  optionsDialog_->Open();
  return optionsDialog_->Result;
}

void IKxCorelDRAWUI::OnOptionsCompleted(bool isAutoGroupOpen, bool isAutoNoBorder, int pdfVersion,
                                        int bitmapCompression, int jpegQuality, int colorResolution, int grayResolution,
                                        int monoResolution, int colorMode, bool isEmbedIccFile, double dW1, double dH1,
                                        double dW2, double dH2, double dW3, double dH3, double dW4, double dH4,
                                        double dW5, double dH5, double dW6, double dH6) {
  IsAutoGroupOpen = isAutoGroupOpen;
  IsAutoNoBorder = isAutoNoBorder;
  PDFVersion = pdfVersion;
  BitmapCompression = bitmapCompression;
  JPEGQuality = jpegQuality;
  ColorResolution = colorResolution;
  GrayResolution = grayResolution;
  MonoResolution = monoResolution;
  ColorMode = colorMode;
  IsEmbedIccFile = isEmbedIccFile;
  if (SizeList.size() >= 6) {
    const double sizes[6][2] = {{dW1, dH1}, {dW2, dH2}, {dW3, dH3}, {dW4, dH4}, {dW5, dH5}, {dW6, dH6}};
    for (size_t i = 0; i < 6; ++i) {
      SizeList[i]->Width = sizes[i][0];
      SizeList[i]->Height = sizes[i][1];
    }
  }
  SaveOptionsFile();
  if (localConfig_) localConfig_->SaveProductModels(productModels_);
  TellSetAsideFiles();
  if (contextServices_) contextServices_->SendProductModels();
}

void IKxCorelDRAWUI::TellSetAsideFiles() {
  if (!localConfig_) return;
  std::wstring text;
  for (const KxLocalConfig::SetAsideFile& file : localConfig_->TakeSetAsideFiles()) {
    const std::wstring name = KxWideName(file.name), aside = KxWideName(file.aside);
    if (!text.empty()) text += L"\n";
    if (file.copied)
      text += L"配置文件“" + name + L"”已经损坏, 已另存为“" + aside + L"”, 设置已保存到新的配置文件.";
    else
      text += L"保存设置失败: 配置文件“" + name + L"”已经损坏, 且无法另存为“" + aside + L"”.";
  }
  if (!text.empty()) MessageBoxW(hostWindow_, text.c_str(), L"警告", MB_OK | MB_ICONWARNING);
}
