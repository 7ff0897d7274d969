#pragma once
// The UI facade: the one door between the core's commands and the user
// interface. It owns the Qt application, every dialog, the options, the users
// and the two gates (an up-to-date version, a logged-in user) that commands
// pass. The core supplies the command, preflight and log services by
// implementing the pure virtual operations.

#include "KxQuickSize.h"

#include <KxPdfOptions.h>
#include <preflight/IKxPreflightRunner.h>

#include <kxplatform/WinTypes.h>

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QApplication;

class KxPreflightWindow;
class KxOptionsDialog;
class KxBleedDialog;
class KxReversePagingDialog;
class KxStandardSizeDialog;
class KxSaveAsDialog;
class KxLoginDialog;
class KxCheckUpdateDialog;
class KxCheckSaveDialog;
class KxLocalConfig;
class IKxContextServices;
class IKxLogger;
class KxFacadeLogger;
class IKxJobSheetServices;
struct KxProductModelRecord;
struct KxContractCraft;

class KxTrapObject;
class KxTrapItem;
class KxPreflightReport;

namespace kxhost {
class Application;
class Document;
}  // namespace kxhost

namespace KxUI {
namespace Models {
class KxUser;
}
namespace ProtoBuf {
class KxProductModelSize;
}
}  // namespace KxUI

#define KX_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

class IKxCorelDRAWUI : public QObject, public IKxPreflightRunner {
  Q_OBJECT

 public:
  IKxCorelDRAWUI(HWND hostWindow, HINSTANCE module);
  ~IKxCorelDRAWUI() override;

  IKxCorelDRAWUI(const IKxCorelDRAWUI&) = delete;
  IKxCorelDRAWUI& operator=(const IKxCorelDRAWUI&) = delete;

  // Start-up: the configuration store, the Qt application (when asked), the
  // users, options, quick sizes and product models, then the silent update
  // check. Called once by the core.
  void Init(bool createApplication, int threadedPreflight);
  // Closes and deletes every window and dialog and the store; harmless twice.
  void CloseAll();

  // The gates.
  bool IsUpToDate() const;
  bool IsLoggedIn() const;

  // Users.
  bool IsPlainUser() const;
  void SetCurrentUser(const QString& userName);
  void Logout(KxUI::Models::KxUser* user = nullptr);
  KxUI::Models::KxUser* GetCurrentUser() const { return currentUser_; }
  const QList<KxUI::Models::KxUser*>& GetUsers() const { return users_; }

  // Getters and setters for the command layer; all copy values out.
  void GetBleedOptions(double& bleedWidth, double& edgeFault, double& finalWidth, double& finalHeight) const;
  void GetSizeOptions(double& bleedWidth, double& edgeFault, double& finalWidth, double& finalHeight,
                      double& standardWidth, double& standardHeight) const;
  void GetStandardSize(double& standardWidth, double& standardHeight) const;
  void GetPdfOptions(int& pdfVersion, int& bitmapCompression, int& jpegQuality, int& colorResolution,
                     int& grayResolution, int& monoResolution, int& colorMode, bool& isEmbedIccFile, bool& isOutputPDF,
                     bool& isCloseBySave) const;
  void GetReversePagingOptions(bool& isDoubleFace, bool& hasUVFace, bool& isDoubleUVFace) const;
  int GetQuickSizeCount() const;
  // Leaves both outputs unchanged for an index outside the list.
  void GetQuickSize(double& width, double& height, int index) const;
  // The chosen file name in the local 8-bit code page: returns its length;
  // copies it with its terminator only when the buffer is larger than that.
  int GetSaveFile(char* buffer, int size) const;
  // The buffer the save command reads the chosen name into: the save-as
  // dialog takes no name whose local 8-bit form would not fit it.
  static constexpr int kSaveFileBufferSize = 260;
  bool ReadProductModels(KxUI::ProtoBuf::KxProductModelSize& message);
  void SetFinalSize(double finalWidth, double finalHeight);
  void WriteOptions();
  void SetFixProgress(int progress);

  // Dialogs. Result 1: accepted; 2: cancelled, values saved only, or a gate
  // refused. Each returns only after its dialog has closed.
  int ShowOptionsDialog(HWND parent = nullptr);
  int ShowBleedDialog(bool mode, HWND parent = nullptr);
  int ShowStandardSizeDialog(HWND parent = nullptr);
  int ShowReversePagingDialog(HWND parent = nullptr);
  int ShowLoginDialog(HWND parent = nullptr);
  // The order-driven save-as dialog for the document name (local 8-bit).
  int ShowSaveAsDialog(const char* name, HWND parent = nullptr);
  int ShowCheckUpdateDialog();

  // The contract-data file beside a document and the PDF paths taken from
  // it. Paths are narrow text in the local 8-bit code page, built from the
  // document's full file name; a buffer receives a path only when it fits
  // whole (else the empty text, which names no file).
  // True when "契约数据.kxd" exists in the document's folder (out: its path);
  // otherwise out is the document's path with ".kxd" for the extension and
  // the caller tests it. out holds kKxPathBufferSize bytes.
  bool GetContractPath(char* out, const char* documentPath);
  void GetPdfPath(char* out, int size, const char* documentPath, bool readContract);
  // An empty document path leaves out as it was.
  void GetOrderSheetPath(char* out, int size, const char* documentPath);
  // Reads the document's contract data and copies out what the job sheet
  // shows; without a contract file nothing is written. The crafts stay owned
  // by the facade and live until its next contract read.
  void GetOrderSheetData(const kxhost::Document& document, std::vector<KxContractCraft*>& crafts,
                         std::string& templateFolder, std::string& orderNo, std::string& date, std::string& fileName,
                         std::string& checkMan, std::string& paper, int& printCount, int& faces);
  // Why the last contract read found a contract file it could not read in
  // full (for the user: the file and the reason); empty when it read one, or
  // found none.
  const std::wstring& ContractReadFailure() const { return contractReadFailure_; }
  // Writes the chosen colour and remark into the contract file, marked
  // checked; tells the user when the file could not be marked.
  void SaveCheckResult(const char* documentPath);

  // The check before save. 1: accepted (publish); 2: cancelled, a gate
  // refused or the job sheet is missing; 4: the document has no contract
  // file (it is published without the check).
  int ShowCheckSaveDialog(const kxhost::Document& document, const kxhost::Application& application);
  // Counts the document's pages against the contract data and sets the check
  // message; a null document means the held application's active document,
  // and the handle is filled with it.
  bool CheckOrderPages(kxhost::Document& document);
  bool CompareOrderPages(int front, int back, int uvFront, int uvBack, int uvTotal, int pageCount, int modelsPerPage,
                         double widestWidth, double tallestHeight);

  // The plug-in context's services, handed over by the core; not owned.
  void SetContextServices(IKxContextServices* services) { contextServices_ = services; }
  // The save layer's job-sheet services, handed over by the core; not owned.
  void SetJobSheetServices(IKxJobSheetServices* services) { jobSheetServices_ = services; }
  IKxJobSheetServices* JobSheetServices() const { return jobSheetServices_; }

  // The preflight window, created on its first show and kept. The core
  // runs the gates before showing it and hands it each check's report.
  void ShowPreflightWindow(const wchar_t* documentName, const wchar_t* documentVersion,
                           const std::vector<std::wstring>& pageEntries);
  void HidePreflightWindow();
  bool IsPreflightWindowVisible() const;
  void SetPreflightResults(const KxPreflightReport* report);
  void OnDocumentClosed(const wchar_t* documentName);
  KxPreflightWindow* GetPreflightWindow() const { return preflightWindow_; }
  int GetThreadedPreflight() const { return threadedPreflight_; }

  // The windows' life-cycle lines: the wide debug log, silent once the
  // facade is being destroyed (the core's part of it is gone by then).
  void WindowLog(const wchar_t* text);

  HWND GetHostWindow() const { return hostWindow_; }
  HINSTANCE GetModule() const { return module_; }
  KxLocalConfig* GetLocalConfig() const { return localConfig_; }
  // The narrow logger the facade hands to what it builds below it.
  IKxLogger* GetLogger() const;
  KxCheckUpdateDialog* GetCheckUpdateDialog() const { return checkUpdateDialog_; }
  const std::vector<KxProductModelRecord*>& GetProductModels() const { return productModels_; }

  // Core services, implemented by the core.
  virtual void AutoGroup(bool fromDocker) = 0;
  virtual void SameGroup(bool fromDocker) = 0;
  virtual void AutoBleed() = 0;
  virtual void StandardSize() = 0;
  void Preflight(const wchar_t* pageSelector) override = 0;
  virtual int LocatePreflightObject(KxTrapObject* object) = 0;
  int PreflightFix(KxPreflightReport* report) override = 0;
  virtual int FixPreflightObject(KxTrapItem* item, KxTrapObject* object) = 0;

  // Log services: a wide text as one line, or a printf format.
  virtual void LogDebug(const wchar_t* text) = 0;
  virtual void LogDebug(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogInfo(const wchar_t* text) = 0;
  virtual void LogInfo(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogNotice(const wchar_t* text) = 0;
  virtual void LogNotice(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogWarn(const wchar_t* text) = 0;
  virtual void LogWarn(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogError(const wchar_t* text) = 0;
  virtual void LogError(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogCrit(const wchar_t* text) = 0;
  virtual void LogCrit(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogAlert(const wchar_t* text) = 0;
  virtual void LogAlert(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogEmerg(const wchar_t* text) = 0;
  virtual void LogEmerg(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;
  virtual void LogFatal(const wchar_t* text) = 0;
  virtual void LogFatal(const char* format, ...) KX_PRINTF_FORMAT(2, 3) = 0;

 signals:
  void FixProgressChanged(int progress);

 public slots:
  void OnOptionsCompleted(bool isAutoGroupOpen, bool isAutoNoBorder, int pdfVersion, int bitmapCompression,
                          int jpegQuality, int colorResolution, int grayResolution, int monoResolution, int colorMode,
                          bool isEmbedIccFile, double dW1, double dH1, double dW2, double dH2, double dW3, double dH3,
                          double dW4, double dH4, double dW5, double dH5, double dW6, double dH6);
  void OnBleedOptionsCompleted(double bleedWidth, double edgeFault, double finalWidth, double finalHeight);
  void OnReversePagingOptionsCompleted(bool isDoubleFace, bool hasUVFace, bool isDoubleUVFace);
  void OnStandardOptionsCompleted(double standardWidth, double standardHeight);
  void OnSaveAsOptionsCompleted(QString savefile);
  void OnSaveAsOptionsChanged(bool isDefautPath, QString szDefautPath, bool isOutputPDF, bool isCountSuffix,
                              bool isCloseBySave);
  void OnLoginSuccess(bool rememberme, const KxUI::Models::KxUser* pUser);
  void OnCheckSaveCompleted(QString szColor, QString szRemark);
  void OnCheckSaveModify(double dModelW, double dModelH);
  void OnChangeRemark(QString szRemark, bool bSave);

 protected:
  // Runs the update gate, then the login gate with the given parent window.
  // False when a gate refused (the caller returns 2).
  bool PassGates(HWND parent);
  HWND DialogHost(HWND parent) const { return parent ? parent : hostWindow_; }
  // Writes the options to "coreldraw.db" without telling anything.
  void SaveOptionsFile();
  // One message for the settings files the last writes could not save or
  // found damaged; nothing when every write went as it should.
  void TellSettingsNotes();
  void ClearQuickSizes();
  void ClearProductModels();
  void ClearContractCrafts();
  // Replaces the contract data with what the file holds: every read starts
  // from empty fields, so a file that cannot be read lends no earlier order.
  void ReadContract(const std::string& path);
  // The document's contract file (either name) when it exists, else empty.
  std::string ExistingContractFile(const std::string& documentPath);
  // The job sheet before the check: false when the check stops for it.
  bool CheckOrderSheet(const kxhost::Document& document, const std::string& documentPath);

  // Closes, then deletes the preflight window.
  void ClosePreflightWindow();

  // Windows and dialogs, owned; created on first use.
  QApplication* application_ = nullptr;
  // Qt keeps a reference to the argument count: both outlive the application.
  int applicationArgc_ = 1;
  char applicationName_[12] = "KxCorelDRAW";
  char* applicationArgv_[2] = {applicationName_, nullptr};
  bool destroying_ = false;
  KxPreflightWindow* preflightWindow_ = nullptr;
  KxOptionsDialog* optionsDialog_ = nullptr;
  KxBleedDialog* bleedDialog_ = nullptr;
  KxReversePagingDialog* reversePagingDialog_ = nullptr;
  KxStandardSizeDialog* standardSizeDialog_ = nullptr;
  KxSaveAsDialog* saveAsDialog_ = nullptr;
  KxLoginDialog* loginDialog_ = nullptr;
  KxCheckUpdateDialog* checkUpdateDialog_ = nullptr;
  KxCheckSaveDialog* checkSaveDialog_ = nullptr;

  HWND hostWindow_ = nullptr;
  HINSTANCE module_ = nullptr;

  QString savefile_;
  std::wstring contractReadFailure_;

  // The options record.
  double BleedWidth = 1.0;
  double EdgeFault = 0.2;
  double FinalWidth = 0;
  double FinalHeight = 0;
  double StandardWidth = 0;
  double StandardHeight = 0;
  QList<KxUI::Models::KxUser*> users_;
  KxUI::Models::KxUser* currentUser_ = nullptr;
  std::vector<KxQuickSize*> SizeList;
  bool IsDefautPath = false;
  QString DefautPath;
  bool IsOutputPDF = KxPdfOptions{}.isOutputPDF;
  bool IsCountSuffix = true;
  bool IsCloseBySave = KxPdfOptions{}.isCloseBySave;
  bool isDoubleFace = false;
  bool hasUVFace = false;
  bool isDoubleUVFace = false;
  bool IsAutoGroupOpen = false;

 public:
  // Strip black borders: read by the core directly.
  bool IsAutoNoBorder = true;

 protected:
  int PDFVersion = KxPdfOptions{}.pdfVersion;
  int BitmapCompression = KxPdfOptions{}.bitmapCompression;
  int JPEGQuality = KxPdfOptions{}.jpegQuality;
  int ColorResolution = KxPdfOptions{}.colorResolution;
  int GrayResolution = KxPdfOptions{}.grayResolution;
  int MonoResolution = KxPdfOptions{}.monoResolution;
  int ColorMode = KxPdfOptions{}.colorMode;
  bool IsEmbedIccFile = KxPdfOptions{}.isEmbedIccFile;

  KxLocalConfig* localConfig_ = nullptr;
  std::unique_ptr<KxFacadeLogger> logger_;
  int threadedPreflight_ = 0;
  QString checkMessage_;

  // Contract data of the document under the check before save.
  std::string OrderNo;
  int Pieces = 0;
  int Modules = 0;
  int Faces = 1;
  int UVType = 0;
  double StandardModuleWidth = 0;
  double StandardModuleHeight = 0;
  QString MainColor;
  QString Remark;
  std::string Date;
  std::string FileName;
  std::string CheckMan;
  std::string Paper;
  int PrintCount = 0;
  bool IsAlbum = false;
  int PageNumberLimit = 0;
  std::string TemplateFolder;
  std::vector<KxContractCraft*> ContractCrafts;
  // The host application of the last check before save.
  std::unique_ptr<kxhost::Application> heldApplication_;
  IKxContextServices* contextServices_ = nullptr;
  IKxJobSheetServices* jobSheetServices_ = nullptr;

  std::vector<KxProductModelRecord*> productModels_;
};
