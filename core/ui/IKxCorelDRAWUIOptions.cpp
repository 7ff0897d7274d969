// The settings dialog: options, quick sizes and product models.

#include "IKxCorelDRAWUI.h"

#include "IKxContextServices.h"
#include "KxLocalConfig.h"
#include "KxProductModelRecord.h"
#include "KxStoreNotes.h"
#include "dialogs/KxOptionsDialog.h"

#include <windows.h>

#include <string>

namespace {

// What a settings file holds, for the user to know what was not saved.
std::wstring NotSaved(const std::string& name) {
  // ProModelInfo.db holds the product models; any other settings file name is taken to hold the
  // options and quick sizes.
  return name == "ProModelInfo.db" ? L"产品模型未保存." : L"选项和快捷尺寸未保存.";
}

// How a settings file's note names what was lost.
KxStoreNoteWording SettingsWording(const std::string& name) {
  return {L"保存设置失败", NotSaved(name), L"设置已保存到新的配置文件"};
}

}  // namespace

int IKxCorelDRAWUI::ShowOptionsDialog(HWND parent) {
  if (!PassGates(parent)) return KxDialog::Cancelled;
  if (!optionsDialog_) {
    optionsDialog_ = new KxOptionsDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(optionsDialog_, &KxOptionsDialog::OnCompleted, this, &IKxCorelDRAWUI::OnOptionsCompleted);
    connect(optionsDialog_, &KxOptionsDialog::LogoutRequested, this, [this] { Logout(); });
  }
  QList<KxQuickSize> sizes;
  // The quick sizes are copied, so SizeList changes only in OnOptionsCompleted.
  for (const KxQuickSize* size : SizeList) sizes.append(*size);
  optionsDialog_->SetOptions(currentUser_, IsAutoGroupOpen, IsAutoNoBorder, PDFVersion, BitmapCompression, JPEGQuality,
                             ColorResolution, GrayResolution, MonoResolution, ColorMode, IsEmbedIccFile, sizes);
  // The dialog receives the member's address rather than a copy, and OnOptionsCompleted saves
  // productModels_ afterwards.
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
  // Only the first six quick sizes are updated. With fewer than six, the six sizes sent back are
  // dropped.
  if (SizeList.size() >= 6) {
    const double sizes[6][2] = {{dW1, dH1}, {dW2, dH2}, {dW3, dH3}, {dW4, dH4}, {dW5, dH5}, {dW6, dH6}};
    for (size_t i = 0; i < 6; ++i) {
      SizeList[i]->Width = sizes[i][0];
      SizeList[i]->Height = sizes[i][1];
    }
  }
  // Both files are saved before TellSettingsNotes so that one warning can cover every failure, and
  // the models are sent only after that.
  SaveOptionsFile();
  if (localConfig_) localConfig_->SaveProductModels(productModels_);
  TellSettingsNotes();
  if (contextServices_) contextServices_->SendProductModels();
}

// Joins every note returned by TakeSettingsNotes into a single warning box, one line per note. No
// box is shown when there are none.
void IKxCorelDRAWUI::TellSettingsNotes() {
  if (!localConfig_) return;
  std::wstring text;
  for (const KxLocalConfig::SettingsFileNote& note : localConfig_->TakeSettingsNotes()) {
    if (!text.empty()) text += L"\n";
    text += KxStoreNoteText(note, SettingsWording(note.name));
  }
  if (!text.empty()) MessageBoxW(hostWindow_, text.c_str(), L"警告", MB_OK | MB_ICONWARNING);
}
