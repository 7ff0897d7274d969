#pragma once
// A UI facade whose core services only record what the user interface asks
// of them, standing in for the core's implementation.

#include "IKxCorelDRAWUI.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class RecordingFacade : public IKxCorelDRAWUI {
 public:
  explicit RecordingFacade(HWND host = nullptr) : IKxCorelDRAWUI(host, nullptr) {}
  ~RecordingFacade() override;

  // The core closes every window before it deletes the facade; a test may
  // leave that to the facade's own destructor.
  bool closeAllOnDestroy = true;

  QStringList debugLines;  // every debug line, wide or printf form
  QStringList warnLines;   // every warning line
  QStringList coreCalls;   // the command and preflight operations called

  // The windows' life-cycle lines only (debug lines of the wide form).
  QStringList windowLines;

  // What the preflight operations answer, and what a check does (the core
  // would hand the window its report).
  int locateResult = 1;
  int fixObjectResult = 1;
  std::function<void(const wchar_t* pageSelector)> onPreflight;
  std::function<void(KxPreflightReport* report)> onFix;
  // The reports the repairs were given.
  std::vector<const KxPreflightReport*> fixedReports;

  // Direct access to the state for the tests.
  using IKxCorelDRAWUI::application_;
  using IKxCorelDRAWUI::BitmapCompression;
  using IKxCorelDRAWUI::bleedDialog_;
  using IKxCorelDRAWUI::BleedWidth;
  using IKxCorelDRAWUI::checkMessage_;
  using IKxCorelDRAWUI::checkSaveDialog_;
  using IKxCorelDRAWUI::checkUpdateDialog_;
  using IKxCorelDRAWUI::ClearQuickSizes;
  using IKxCorelDRAWUI::ColorMode;
  using IKxCorelDRAWUI::ColorResolution;
  using IKxCorelDRAWUI::EdgeFault;
  using IKxCorelDRAWUI::FinalHeight;
  using IKxCorelDRAWUI::FinalWidth;
  using IKxCorelDRAWUI::GrayResolution;
  using IKxCorelDRAWUI::IsAutoGroupOpen;
  using IKxCorelDRAWUI::IsAutoNoBorder;
  using IKxCorelDRAWUI::IsCloseBySave;
  using IKxCorelDRAWUI::IsCountSuffix;
  using IKxCorelDRAWUI::IsEmbedIccFile;
  using IKxCorelDRAWUI::IsOutputPDF;
  using IKxCorelDRAWUI::JPEGQuality;
  using IKxCorelDRAWUI::loginDialog_;
  using IKxCorelDRAWUI::MonoResolution;
  using IKxCorelDRAWUI::optionsDialog_;
  using IKxCorelDRAWUI::PDFVersion;
  using IKxCorelDRAWUI::reversePagingDialog_;
  using IKxCorelDRAWUI::saveAsDialog_;
  using IKxCorelDRAWUI::savefile_;
  using IKxCorelDRAWUI::SizeList;
  using IKxCorelDRAWUI::StandardHeight;
  using IKxCorelDRAWUI::standardSizeDialog_;
  using IKxCorelDRAWUI::StandardWidth;
  // The contract data of the last read.
  using IKxCorelDRAWUI::ContractCrafts;
  using IKxCorelDRAWUI::Faces;
  using IKxCorelDRAWUI::FileName;
  using IKxCorelDRAWUI::IsAlbum;
  using IKxCorelDRAWUI::MainColor;
  using IKxCorelDRAWUI::Modules;
  using IKxCorelDRAWUI::OrderNo;
  using IKxCorelDRAWUI::PageNumberLimit;
  using IKxCorelDRAWUI::Pieces;
  using IKxCorelDRAWUI::Remark;
  using IKxCorelDRAWUI::StandardModuleHeight;
  using IKxCorelDRAWUI::StandardModuleWidth;
  using IKxCorelDRAWUI::threadedPreflight_;
  using IKxCorelDRAWUI::UVType;

  void AutoGroup(bool fromDocker) override;
  void SameGroup(bool fromDocker) override;
  void AutoBleed() override;
  void StandardSize() override;
  void Preflight(const wchar_t* pageSelector) override;
  int LocatePreflightObject(KxTrapObject* object) override;
  int PreflightFix(KxPreflightReport* report) override;
  int FixPreflightObject(KxTrapItem* item, KxTrapObject* object) override;

  void LogDebug(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogDebug(const char* format, ...) override;
  void LogInfo(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogInfo(const char* format, ...) override;
  void LogNotice(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogNotice(const char* format, ...) override;
  void LogWarn(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogWarn(const char* format, ...) override;
  void LogError(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogError(const char* format, ...) override;
  void LogCrit(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogCrit(const char* format, ...) override;
  void LogAlert(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogAlert(const char* format, ...) override;
  void LogEmerg(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogEmerg(const char* format, ...) override;
  void LogFatal(const wchar_t* text) override;
  KX_PRINTF_FORMAT(2, 3) void LogFatal(const char* format, ...) override;
};
