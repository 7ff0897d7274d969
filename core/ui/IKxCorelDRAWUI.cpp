/*
 * Implements the facade's own part: start-up loading from the configuration store, the update and
 * login gates, the user list, getters that copy option fields out, saving the options, and
 * teardown. Init must run first, because the store-backed calls skip or fall back while
 * localConfig_ is null, as they do again after CloseAll. The destructor sets destroying_ before
 * closing anything, so windows destroyed during teardown stop logging through the core's pure
 * virtual log.
 */
#include "IKxCorelDRAWUI.h"

#include "KxContractCraft.h"
#include "KxFacadeLogger.h"
#include "KxLocalConfig.h"
#include "KxStoreNotes.h"
#include "KxProductModelRecord.h"
#include "KxUser.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"
#include "dialogs/KxBleedDialog.h"
#include "dialogs/KxCheckSaveDialog.h"
#include "dialogs/KxCheckUpdateDialog.h"
#include "dialogs/KxLoginDialog.h"
#include "dialogs/KxOptionsDialog.h"
#include "dialogs/KxSaveAsDialog.h"
#include "dialogs/KxReversePagingDialog.h"
#include "dialogs/KxStandardSizeDialog.h"

#include <kxhost/Application.h>
#include <shlwapi.h>
#include <windows.h>

#include <QApplication>
#include <QCoreApplication>

#include <curl/curl.h>

#include <cstdio>
#include <cstring>

namespace {

// Width by height in millimetres, in button order.
const KxQuickSize kDefaultQuickSizes[] = {
    {92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424},
};
// The number of quick-size buttons and of size rows the settings dialog edits. Init pads SizeList
// up to this count from kDefaultQuickSizes, which holds exactly six entries.
constexpr int kQuickSizeSlots = 6;

}  // namespace

IKxCorelDRAWUI::IKxCorelDRAWUI(HWND hostWindow, HINSTANCE module)
    : QObject(nullptr), hostWindow_(hostWindow), module_(module), logger_(std::make_unique<KxFacadeLogger>(*this)) {
  // curl's global state is set up once per facade and torn down last in the destructor, after
  // CloseAll.
  curl_global_init(CURL_GLOBAL_ALL);
}

IKxCorelDRAWUI::~IKxCorelDRAWUI() {
  // The core's part of this object is gone: windows destroyed from here on
  // must not reach its log.
  destroying_ = true;
  // CloseAll runs before application_ is deleted, so every dialog and window is destroyed while
  // the QApplication still exists.
  CloseAll();
  delete application_;
  application_ = nullptr;
  ClearQuickSizes();
  ClearProductModels();
  ClearContractCrafts();
  curl_global_cleanup();
}

void IKxCorelDRAWUI::Init(bool createApplication, int threadedPreflight) {
  threadedPreflight_ = threadedPreflight;

  // A second Init replaces the earlier update dialog and store instead of keeping two.
  delete checkUpdateDialog_;
  checkUpdateDialog_ = nullptr;
  delete localConfig_;
  localConfig_ = new KxLocalConfig(logger_.get());

  if (module_) {
    std::printf("查找当前Module文件所有目录...\r\n");
    char path[MAX_PATH] = {};
    // Both calls must succeed. The module file's folder, not the process's, becomes a Qt library
    // path; if either call fails, nothing is added.
    if (GetModuleFileNameA(module_, path, MAX_PATH) && PathRemoveFileSpecA(path)) {
      std::printf("设置Qt环境插件目录: %s\r\n", path);
      QCoreApplication::addLibraryPath(QString::fromLocal8Bit(path));
    }
  }

  if (createApplication) {
    std::printf("初始化QApplication...\r\n");
    // Without createApplication, application_ stays null and the destructor's delete does nothing.
    application_ = new QApplication(applicationArgc_, applicationArgv_);
  }

  localConfig_->LoadUsers(&users_, this);
  // The first remembered user becomes current, so IsLoggedIn is already true after start-up when
  // any user was stored.
  if (!users_.isEmpty()) currentUser_ = users_.first();

  localConfig_->LoadOptions(&BleedWidth, &EdgeFault, &FinalWidth, &FinalHeight, &StandardWidth, &StandardHeight,
                            &IsDefautPath, &DefautPath, &IsOutputPDF, &IsCountSuffix, &IsCloseBySave, &IsAutoGroupOpen,
                            &IsAutoNoBorder, &PDFVersion, &BitmapCompression, &JPEGQuality, &ColorResolution,
                            &GrayResolution, &MonoResolution, &ColorMode, &IsEmbedIccFile, &SizeList);
  // Six sizes always: a shorter stored list is completed with the defaults,
  // so the settings dialog never reads past it and its six edits are kept.
  for (int i = int(SizeList.size()); i < kQuickSizeSlots; ++i)
    SizeList.push_back(new KxQuickSize(kDefaultQuickSizes[i]));

  localConfig_->LoadProductModels(&productModels_);

  checkUpdateDialog_ = new KxCheckUpdateDialog(hostWindow_, this, nullptr, Qt::WindowFlags());
  // The update check starts last, once the users, options and models are loaded.
  checkUpdateDialog_->StartCheck();
}

void IKxCorelDRAWUI::CloseAll() {
  ClosePreflightWindow();
  delete optionsDialog_;
  optionsDialog_ = nullptr;
  delete bleedDialog_;
  bleedDialog_ = nullptr;
  delete reversePagingDialog_;
  reversePagingDialog_ = nullptr;
  delete standardSizeDialog_;
  standardSizeDialog_ = nullptr;
  // The save-as dialog stops its catalogue thread before it goes.
  delete saveAsDialog_;
  saveAsDialog_ = nullptr;
  delete loginDialog_;
  loginDialog_ = nullptr;
  delete checkUpdateDialog_;
  checkUpdateDialog_ = nullptr;
  delete localConfig_;
  localConfig_ = nullptr;
  delete checkSaveDialog_;
  checkSaveDialog_ = nullptr;
}

IKxLogger* IKxCorelDRAWUI::GetLogger() const { return logger_.get(); }

void IKxCorelDRAWUI::WindowLog(const wchar_t* text) {
  if (!destroying_) LogDebug(text);
}

// A missing update dialog counts as up to date, so the update gate passes before Init and after
// CloseAll.
bool IKxCorelDRAWUI::IsUpToDate() const { return !checkUpdateDialog_ || checkUpdateDialog_->IsUpToDate(); }

bool IKxCorelDRAWUI::IsLoggedIn() const { return currentUser_ != nullptr; }

bool IKxCorelDRAWUI::PassGates(HWND parent) {
  // The update gate comes first: it opens the update dialog and refuses. Only then is the login
  // dialog shown, and it passes only when accepted.
  if (!IsUpToDate()) {
    checkUpdateDialog_->Open();
    return false;
  }
  if (!IsLoggedIn() && ShowLoginDialog(parent) != KxDialog::Accepted) return false;
  return true;
}

// With no current user this is false; only UserType 0 counts as plain.
bool IKxCorelDRAWUI::IsPlainUser() const { return currentUser_ && currentUser_->UserType == 0; }

void IKxCorelDRAWUI::SetCurrentUser(const QString& userName) {
  // Cleared first, so an empty or unknown name leaves no user current. Matching ignores case, so
  // "abc" selects a stored "ABC".
  currentUser_ = nullptr;
  if (userName.isEmpty()) return;
  for (KxUI::Models::KxUser* user : users_) {
    if (user->GetUserName().compare(userName, Qt::CaseInsensitive) == 0) {
      currentUser_ = user;
      return;
    }
  }
}

void IKxCorelDRAWUI::Logout(KxUI::Models::KxUser* user) {
  // Null means the current user, which is cleared at once. Logging out any other user keeps the
  // current one.
  if (!user) {
    user = currentUser_;
    currentUser_ = nullptr;
    if (!user) return;
  }
  const QString userName = user->GetUserName();
  // The store forgets the user before the in-memory list changes; its outcome is told through the
  // store notes.
  if (localConfig_) {
    localConfig_->RemoveUser(userName);
    KxTellStoreNotes(localConfig_, hostWindow_, {L"保存登录信息失败", L"退出登录未保存.", kForgottenAnew});
  }
  for (int i = 0; i < users_.size(); ++i) {
    if (users_[i]->GetUserName().compare(userName, Qt::CaseInsensitive) == 0) {
      users_.removeAt(i);
      break;
    }
  }
  // After the current user logs out, the first remaining user becomes current, so the login gate
  // can still pass.
  if (!currentUser_ && !users_.isEmpty()) currentUser_ = users_.first();
}

void IKxCorelDRAWUI::GetBleedOptions(double& bleedWidth, double& edgeFault, double& finalWidth,
                                     double& finalHeight) const {
  bleedWidth = BleedWidth;
  edgeFault = EdgeFault;
  finalWidth = FinalWidth;
  finalHeight = FinalHeight;
}

void IKxCorelDRAWUI::GetSizeOptions(double& bleedWidth, double& edgeFault, double& finalWidth, double& finalHeight,
                                    double& standardWidth, double& standardHeight) const {
  // Fills the first four outputs from the bleed getter and the last two from the standard-size
  // getter.
  GetBleedOptions(bleedWidth, edgeFault, finalWidth, finalHeight);
  GetStandardSize(standardWidth, standardHeight);
}

void IKxCorelDRAWUI::GetStandardSize(double& standardWidth, double& standardHeight) const {
  standardWidth = StandardWidth;
  standardHeight = StandardHeight;
}

void IKxCorelDRAWUI::GetPdfOptions(int& pdfVersion, int& bitmapCompression, int& jpegQuality, int& colorResolution,
                                   int& grayResolution, int& monoResolution, int& colorMode, bool& isEmbedIccFile,
                                   bool& isOutputPDF, bool& isCloseBySave) const {
  pdfVersion = PDFVersion;
  bitmapCompression = BitmapCompression;
  jpegQuality = JPEGQuality;
  colorResolution = ColorResolution;
  grayResolution = GrayResolution;
  monoResolution = MonoResolution;
  colorMode = ColorMode;
  isEmbedIccFile = IsEmbedIccFile;
  isOutputPDF = IsOutputPDF;
  isCloseBySave = IsCloseBySave;
}

void IKxCorelDRAWUI::GetReversePagingOptions(bool& doubleFace, bool& uvFace, bool& doubleUVFace) const {
  doubleFace = isDoubleFace;
  uvFace = hasUVFace;
  doubleUVFace = isDoubleUVFace;
}

int IKxCorelDRAWUI::GetQuickSizeCount() const { return int(SizeList.size()); }

void IKxCorelDRAWUI::GetQuickSize(double& width, double& height, int index) const {
  // After Init the count is at least six, so indexes 0 to 5 always fill both outputs.
  if (index < 0 || index >= GetQuickSizeCount()) return;
  width = SizeList[size_t(index)]->Width;
  height = SizeList[size_t(index)]->Height;
}

int IKxCorelDRAWUI::GetSaveFile(char* buffer, int size) const {
  const QByteArray local = savefile_.toLocal8Bit();
  const int length = local.size();
  // The buffer must exceed the length to hold the terminator: a 4-byte name needs size 5. With
  // size 4 or a null buffer nothing is copied, but 4 is still returned, so the caller can size its
  // buffer.
  if (buffer && size > length) std::memcpy(buffer, local.constData(), size_t(length) + 1);
  return length;
}

bool IKxCorelDRAWUI::ReadProductModels(KxUI::ProtoBuf::KxProductModelSize& message) {
  // True means the message came from the store. Otherwise the message is cleared before the
  // facade's list fills it, so nothing left from the failed load stays in it, and false is
  // returned.
  if (localConfig_ && localConfig_->LoadProductModelSize(&message)) return true;
  // A file that could not be read or rewritten does not lose the session's
  // list: the docker gets what the facade holds.
  message.clear_productmodelsizelist();
  for (const KxProductModelRecord* record : productModels_) {
    auto* entry = message.add_productmodelsizelist();
    entry->set_productname(record->ProductName);
    entry->set_modelnumh(record->ModelNumH);
    entry->set_modelnumv(record->ModelNumV);
    entry->set_modelwidth(record->ModelWidth);
    entry->set_modelheight(record->ModelHeight);
  }
  return false;
}

void IKxCorelDRAWUI::SetFinalSize(double finalWidth, double finalHeight) {
  FinalWidth = finalWidth;
  FinalHeight = finalHeight;
}

void IKxCorelDRAWUI::WriteOptions() {
  // Saves first, then tells, so the notes describe this write.
  SaveOptionsFile();
  TellSettingsNotes();
}

void IKxCorelDRAWUI::SaveOptionsFile() {
  // Without a store, before Init or after CloseAll, nothing is written.
  if (!localConfig_) return;
  localConfig_->SaveOptions(&BleedWidth, &EdgeFault, &FinalWidth, &FinalHeight, &StandardWidth, &StandardHeight,
                            &IsDefautPath, &DefautPath, &IsOutputPDF, &IsCountSuffix, &IsCloseBySave, &IsAutoGroupOpen,
                            &IsAutoNoBorder, &PDFVersion, &BitmapCompression, &JPEGQuality, &ColorResolution,
                            &GrayResolution, &MonoResolution, &ColorMode, &IsEmbedIccFile, SizeList);
}

// Passes the repair progress on to whatever is connected to FixProgressChanged.
void IKxCorelDRAWUI::SetFixProgress(int progress) { emit FixProgressChanged(progress); }

void IKxCorelDRAWUI::ClearQuickSizes() {
  // The facade owns each entry and deletes it, then clears the list so no deleted pointer stays in
  // it.
  for (KxQuickSize* size : SizeList) delete size;
  SizeList.clear();
}

void IKxCorelDRAWUI::ClearProductModels() {
  for (KxProductModelRecord* model : productModels_) delete model;
  productModels_.clear();
}

void IKxCorelDRAWUI::ClearContractCrafts() {
  // The crafts are owned here; clearing after deleting leaves no pointer to a deleted craft in the
  // list.
  for (KxContractCraft* craft : ContractCrafts) delete craft;
  ContractCrafts.clear();
}
