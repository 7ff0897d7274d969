// The facade's show operations and the slots that keep each dialog's values.

#include "IKxCorelDRAWUI.h"

#include "KxLocalConfig.h"
#include "KxStoreNotes.h"
#include "KxUser.h"
#include "dialogs/KxBleedDialog.h"
#include "dialogs/KxCheckUpdateDialog.h"
#include "dialogs/KxLoginDialog.h"
#include "dialogs/KxReversePagingDialog.h"
#include "dialogs/KxStandardSizeDialog.h"

// The same steps as the other show operations: pass the gates, build the dialog once with its
// connection, load the current values, open it and return Result.
int IKxCorelDRAWUI::ShowBleedDialog(bool mode, HWND parent) {
  if (!PassGates(parent)) return KxDialog::Cancelled;
  if (!bleedDialog_) {
    bleedDialog_ = new KxBleedDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(bleedDialog_, &KxBleedDialog::OnCompleted, this, &IKxCorelDRAWUI::OnBleedOptionsCompleted);
  }
  // Values are loaded on every show, so the dialog starts from the latest fields.
  bleedDialog_->SetValues(mode, BleedWidth, EdgeFault, FinalWidth, FinalHeight);
  bleedDialog_->Open();
  return bleedDialog_->Result;
}

int IKxCorelDRAWUI::ShowStandardSizeDialog(HWND parent) {
  if (!PassGates(parent)) return KxDialog::Cancelled;
  if (!standardSizeDialog_) {
    standardSizeDialog_ = new KxStandardSizeDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(standardSizeDialog_, &KxStandardSizeDialog::OnCompleted, this, &IKxCorelDRAWUI::OnStandardOptionsCompleted);
  }
  standardSizeDialog_->SetValues(StandardWidth, StandardHeight);
  standardSizeDialog_->Open();
  return standardSizeDialog_->Result;
}

int IKxCorelDRAWUI::ShowReversePagingDialog(HWND parent) {
  if (!PassGates(parent)) return KxDialog::Cancelled;
  if (!reversePagingDialog_) {
    reversePagingDialog_ = new KxReversePagingDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(reversePagingDialog_, &KxReversePagingDialog::OnCompleted, this,
            &IKxCorelDRAWUI::OnReversePagingOptionsCompleted);
  }
  // This dialog is reset rather than filled from fields, and its slot keeps its flags only in
  // memory.
  reversePagingDialog_->Reset();
  reversePagingDialog_->Open();
  return reversePagingDialog_->Result;
}

// This is the only show operation here that opens without PassGates.
int IKxCorelDRAWUI::ShowLoginDialog(HWND parent) {
  if (!loginDialog_) {
    loginDialog_ = new KxLoginDialog(DialogHost(parent), this, nullptr, Qt::WindowFlags());
    connect(loginDialog_, &KxLoginDialog::LoginSuccess, this, &IKxCorelDRAWUI::OnLoginSuccess);
  }
  loginDialog_->SetUsers(currentUser_, users_);
  loginDialog_->Open();
  return loginDialog_->Result;
}

int IKxCorelDRAWUI::ShowCheckUpdateDialog() {
  // Opens only if checkUpdateDialog_ is already set; otherwise it reports Cancelled.
  if (!checkUpdateDialog_) return KxDialog::Cancelled;
  checkUpdateDialog_->Open();
  return checkUpdateDialog_->Result;
}

void IKxCorelDRAWUI::OnBleedOptionsCompleted(double bleedWidth, double edgeFault, double finalWidth,
                                             double finalHeight) {
  BleedWidth = bleedWidth;
  EdgeFault = edgeFault;
  FinalWidth = finalWidth;
  FinalHeight = finalHeight;
  // WriteOptions persists the fields just set.
  WriteOptions();
}

// There is no WriteOptions call, so these flags last only for the session.
void IKxCorelDRAWUI::OnReversePagingOptionsCompleted(bool doubleFace, bool uvFace, bool doubleUVFace) {
  isDoubleFace = doubleFace;
  hasUVFace = uvFace;
  isDoubleUVFace = doubleUVFace;
}

void IKxCorelDRAWUI::OnStandardOptionsCompleted(double standardWidth, double standardHeight) {
  StandardWidth = standardWidth;
  StandardHeight = standardHeight;
  WriteOptions();
}

void IKxCorelDRAWUI::OnSaveAsOptionsCompleted(QString savefile) { savefile_ = savefile; }

void IKxCorelDRAWUI::OnSaveAsOptionsChanged(bool isDefautPath, QString szDefautPath, bool isOutputPDF,
                                            bool isCountSuffix, bool isCloseBySave) {
  IsDefautPath = isDefautPath;
  DefautPath = szDefautPath;
  IsOutputPDF = isOutputPDF;
  IsCountSuffix = isCountSuffix;
  IsCloseBySave = isCloseBySave;
  WriteOptions();
}

// Finds a known user by name, ignoring case, or adds a new one parented to this object. It copies
// every field from pUser into it, so pUser itself is never stored. It then remembers or forgets
// the user and reports any storage notes.
void IKxCorelDRAWUI::OnLoginSuccess(bool rememberme, const KxUI::Models::KxUser* pUser) {
  if (!pUser) return;
  KxUI::Models::KxUser* user = nullptr;
  for (KxUI::Models::KxUser* known : users_) {
    if (known->GetUserName().compare(pUser->GetUserName(), Qt::CaseInsensitive) == 0) {
      user = known;
      break;
    }
  }
  if (!user) {
    user = new KxUI::Models::KxUser(this);
    users_.append(user);
  }
  user->SetUserID(pUser->GetUserID());
  user->SetUserName(pUser->GetUserName());
  user->SetLevelName(pUser->GetLevelName());
  user->SetCompanyName(pUser->GetCompanyName());
  user->SetAreaID(pUser->GetAreaID());
  user->SetAreaName(pUser->GetAreaName());
  user->SetWebSizeID(pUser->GetWebSizeID());
  user->SetSpare(pUser->GetSpare());
  user->SetLoginTime(pUser->GetLoginTime());
  user->SetWebSiteIDGuid(pUser->GetWebSiteIDGuid());
  user->SetUserType(pUser->UserType);
  currentUser_ = user;

  if (!localConfig_) return;
  if (rememberme)
    localConfig_->SaveUser(user);
  else
    localConfig_->RemoveUser(user->GetUserName());
  // The notes are told after the store call, so they reflect that call.
  if (rememberme)
    KxTellStoreNotes(localConfig_, hostWindow_,
                     {L"保存登录信息失败", L"“记住我”未保存.", L"登录信息已保存到新的配置文件"});
  else
    KxTellStoreNotes(localConfig_, hostWindow_, {L"保存登录信息失败", L"未能取消记住此账号.", kForgottenAnew});
}

// These fields are what SaveCheckResult later writes into the contract file.
void IKxCorelDRAWUI::OnCheckSaveCompleted(QString szColor, QString szRemark) {
  MainColor = szColor;
  Remark = szRemark;
}

// Adds or removes one remark phrase in the local config, then reports any failure to store it.
void IKxCorelDRAWUI::OnChangeRemark(QString szRemark, bool bSave) {
  if (!localConfig_) return;
  if (bSave)
    localConfig_->AddRemark(szRemark);
  else
    localConfig_->RemoveRemark(szRemark);
  const std::wstring phrase = L"备注短语“" + szRemark.toStdWString() + L"”";
  KxTellStoreNotes(localConfig_, hostWindow_,
                   {L"保存备注短语失败", phrase + (bSave ? L"未保存." : L"未删除."),
                    bSave ? L"备注短语已保存到新的配置文件" : L"其余备注短语已保存到新的配置文件"});
}
