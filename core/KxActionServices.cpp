// The context as the actions' facade and command layer: each call goes on to
// the facade and the handlers in place at the time. Without a facade the
// options read false and no dialog is confirmed.
#include <IKxChannelCommands.h>
#include "KxPluginContext.h"

#include <IKxCorelDRAWUI.h>

bool KxPluginContext::IsAutoNoBorder() const { return ui && ui->IsAutoNoBorder; }

bool KxPluginContext::IsPlainUser() const { return ui && ui->IsPlainUser(); }

void KxPluginContext::SetFixProgress(int progress) {
  if (ui) ui->SetFixProgress(progress);
}

int KxPluginContext::ShowBleedDialog(bool mode) { return ui ? ui->ShowBleedDialog(mode, nullptr) : 0; }

void KxPluginContext::GetBleedOptions(double& bleedWidth, double& edgeFault, double& finalWidth,
                                      double& finalHeight) const {
  if (ui) ui->GetBleedOptions(bleedWidth, edgeFault, finalWidth, finalHeight);
}

int KxPluginContext::ShowReversePagingDialog() { return ui ? ui->ShowReversePagingDialog() : 0; }

void KxPluginContext::GetReversePagingOptions(bool& isDoubleFace, bool& hasUVFace, bool& isDoubleUVFace) const {
  if (ui) ui->GetReversePagingOptions(isDoubleFace, hasUVFace, isDoubleUVFace);
}

void KxPluginContext::RunAutoGroup() {
  if (handlers) handlers->OnAutoGroupCommand(true);
}

void KxPluginContext::RunPreprocess(const kxhost::Document& document, int skipLogin) {
  if (handlers) handlers->OnPreprocessCommand(document, false, skipLogin);
}

void KxPluginContext::RequestDockerAutoPage() {
  if (handlers) handlers->RequestDockerAutoPage();
}
