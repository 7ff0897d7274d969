// The facade's preflight-window operations.
#include "IKxCorelDRAWUI.h"

#include "windows/KxPreflightWindow.h"

// Creates the window on first use, with the host window and this facade, and reuses it on later
// calls until ClosePreflightWindow deletes it.
void IKxCorelDRAWUI::ShowPreflightWindow(const wchar_t* documentName, const wchar_t* documentVersion,
                                         const std::vector<std::wstring>& pageEntries) {
  if (!preflightWindow_) preflightWindow_ = new KxPreflightWindow(hostWindow_, this);
  preflightWindow_->ShowDocument(documentName, documentVersion, pageEntries);
}

// Before the first show, and after a close, the hide, results and document-closed calls do
// nothing.
void IKxCorelDRAWUI::HidePreflightWindow() {
  if (preflightWindow_) preflightWindow_->HideUnlessBusy();
}

bool IKxCorelDRAWUI::IsPreflightWindowVisible() const { return preflightWindow_ && preflightWindow_->isVisible(); }

void IKxCorelDRAWUI::SetPreflightResults(const KxPreflightReport* report) {
  if (preflightWindow_) preflightWindow_->SetResults(report);
}

void IKxCorelDRAWUI::OnDocumentClosed(const wchar_t* documentName) {
  if (preflightWindow_) preflightWindow_->OnDocumentClosed(documentName);
}

// Nulling the pointer after the delete lets the next show build a new window.
void IKxCorelDRAWUI::ClosePreflightWindow() {
  if (!preflightWindow_) return;
  preflightWindow_->close();
  delete preflightWindow_;
  preflightWindow_ = nullptr;
}
