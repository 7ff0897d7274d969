#pragma once
// The core's one process-wide context: the host application, the host's main
// window, the developer mode, the UI facade, the message window's object, the
// log category and the action objects. Everything runs on the host's UI thread.
#include "KxLogFormat.h"

#include <IKxActionCommands.h>
#include <IKxActionFacade.h>
#include <IKxActionServices.h>
#include <IKxLogger.h>

#include <kxhost/Application.h>
#include <windows.h>

#include <cstdarg>
#include <limits>

class Communicator;
class KxChannelHandlers;
class IKxCorelDRAWUI;

namespace log4cpp {
class Category;
}

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
class KxPreprocessAction;
class KxSmartProcessAction;
class KxPreflightAction;
class KxAutoGroupAction;
class KxSameGroupAction;
class KxAutoBleedAction;
class KxGuideLineAction;
class KxStandardSizeAction;
class KxStandardBorderAction;
class KxDuplicateHoriAction;
class KxDuplicateVertAction;
class KxAlignmentHoriAction;
class KxAlignmentVertAction;
class KxRotateAngleAction;
class KxAutoPagingAction;
class KxSmartPagingAction;
class KxReversePagingAction;
class KxMakeUVAction;
class KxMouthAction;
class KxMakeUpAction;
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz

// The docker's GUID in the host's frame.
extern const wchar_t* const kKxDockerGuid;

// The context is the logger of the layers below it and hands the actions
// their services: its facade and its command layer behind narrow interfaces.
class KxPluginContext : public IKxLogger,
                        public ZaRovavoz::KxCorelDRAW::Actions::IKxActionServices,
                        public ZaRovavoz::KxCorelDRAW::Actions::IKxActionFacade,
                        public ZaRovavoz::KxCorelDRAW::Actions::IKxActionCommands {
 public:
  KxPluginContext();
  KxPluginContext(const KxPluginContext&) = delete;
  KxPluginContext& operator=(const KxPluginContext&) = delete;

  int Init(const kxhost::Application& application, int threadedPreflight);
  int Uninit();
  void OpenDevConsole();
  void CreateActions();
  void DestroyActions();
  void SetupLogging();
  void SetupHostUI();

  // The log front end: printf formats at fixed priorities.
  void LogDebug(const char* format, ...) KX_PRINTF(2, 3);
  void LogInfo(const char* format, ...) KX_PRINTF(2, 3);
  void LogNotice(const char* format, ...) KX_PRINTF(2, 3);
  void LogWarn(const char* format, ...) KX_PRINTF(2, 3);
  void LogError(const char* format, ...) KX_PRINTF(2, 3);
  void LogCrit(const char* format, ...) KX_PRINTF(2, 3);
  void LogAlert(const char* format, ...) KX_PRINTF(2, 3);
  void LogFatal(const char* format, ...) KX_PRINTF(2, 3);
  // The one formatting path behind every printf-style log call.
  void LogV(int priority, const char* format, va_list args) KX_PRINTF(3, 0);
  // A finished line: never read as a format.
  void LogText(int priority, const char* text) override;
  void LogWide(int priority, const wchar_t* text);
  bool IsLogging() const { return category != nullptr; }

  // Events and channel messages are ignored once shut-down has begun.
  bool IsStopped() const { return stopped; }

  // The actions' services (KxActionServices.cpp): the facade's and the
  // handlers' calls go to whatever `ui` and `handlers` are at the time.
  kxhost::Application HostApplication() const override { return application; }
  IKxLogger* ActionLogger() override { return this; }
  ZaRovavoz::KxCorelDRAW::Actions::IKxActionFacade* ActionFacade() override { return this; }
  ZaRovavoz::KxCorelDRAW::Actions::IKxActionCommands* ActionCommands() override { return this; }
  ZaRovavoz::KxCorelDRAW::Actions::KxGuideLineAction* GuideLineAction() override { return guideLineAction; }
  ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentVertAction* AlignmentVertAction() override {
    return alignmentVertAction;
  }
  bool IsAutoNoBorder() const override;
  bool IsPlainUser() const override;
  void SetFixProgress(int progress) override;
  int ShowBleedDialog(bool mode) override;
  void GetBleedOptions(double& bleedWidth, double& edgeFault, double& finalWidth,
                       double& finalHeight) const override;
  int ShowReversePagingDialog() override;
  void GetReversePagingOptions(bool& isDoubleFace, bool& hasUVFace, bool& isDoubleUVFace) const override;
  void RunAutoGroup() override;
  void RunPreprocess(const kxhost::Document& document, int skipLogin) override;
  void RequestDockerAutoPage() override;

  kxhost::Application application;
  HWND mainWindow = nullptr;
  int devMode = 0;
  int threadedPreflight = 0;
  IKxCorelDRAWUI* ui = nullptr;
  Communicator* communicator = nullptr;
  HWND console = nullptr;
  log4cpp::Category* category = nullptr;

  ZaRovavoz::KxCorelDRAW::Actions::KxPreprocessAction* preprocessAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxSmartProcessAction* smartProcessAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxPreflightAction* preflightAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoGroupAction* autoGroupAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxSameGroupAction* sameGroupAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedAction* autoBleedAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxGuideLineAction* guideLineAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxStandardSizeAction* standardSizeAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxStandardBorderAction* standardBorderAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxDuplicateHoriAction* duplicateHoriAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxDuplicateVertAction* duplicateVertAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentHoriAction* alignmentHoriAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentVertAction* alignmentVertAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxRotateAngleAction* rotateAngleAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoPagingAction* autoPagingAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxSmartPagingAction* smartPagingAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxReversePagingAction* reversePagingAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxMakeUVAction* makeUVAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxMouthAction* mouthAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxMakeUpAction* makeUpAction = nullptr;

  HMENU orderSheetMenu = nullptr;
  ULONG_PTR gdiplusToken = 0;
  // Unset (NaN) until the first size is sent: NaN never compares equal.
  double lastSelectionWidth = std::numeric_limits<double>::quiet_NaN();
  double lastSelectionHeight = std::numeric_limits<double>::quiet_NaN();

  // Where channel codes, frames and facade calls go; never null.
  KxChannelHandlers* handlers = nullptr;
  // The highest quick-size command number registered with the host, so that
  // shut-down removes every one of them.
  int registeredQuickSizeCommands = 0;
  bool stopped = false;
};

// The process-wide context and the library's module instance.
extern KxPluginContext* g_pluginContext;
extern HINSTANCE g_moduleInstance;
inline KxPluginContext* KxContext() { return g_pluginContext; }

// The helpers of the document events.
int PrepareOpenedDocument(const kxhost::Document& document);
int NotifyDocumentClosed(const kxhost::Document& document);
