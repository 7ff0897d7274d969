#pragma once
// The core's one process-wide context: the host application, the host's main
// window, the developer mode, the UI facade, the message window's object, the
// log category and the action objects. Everything runs on the host's UI thread.
#include "KxLogFormat.h"

#include <kxhost/Application.h>
#include <windows.h>

#include <cstdarg>
#include <limits>
#include <memory>

class Communicator;
class IKxChannelCommands;
class IKxCorelDRAWUI;
class IKxFacadeCommands;
class IKxFrameServices;
class IKxFrameCommands;
class IKxPagingCommand;
class IKxPreflightWindowCommands;
class IKxSaveCommands;
class KxCommandHandlers;
class KxFrameCommands;
class KxFrameServices;
class KxSaveHandlers;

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

class KxPluginContext {
 public:
  KxPluginContext();
  ~KxPluginContext();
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
  void LogText(int priority, const char* text);
  void LogWide(int priority, const wchar_t* text);
  bool IsLogging() const { return category != nullptr; }

  // Events and channel messages are ignored once shut-down has begun.
  bool IsStopped() const { return stopped; }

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

  // The layers the context starts and hands itself to: the frame's own
  // commands and services, the command layer and the save layer.
  std::unique_ptr<KxFrameCommands> frameLayer;
  std::unique_ptr<KxFrameServices> frameServicesLayer;
  std::unique_ptr<KxCommandHandlers> commandLayer;
  std::unique_ptr<KxSaveHandlers> saveLayer;
  // What the command and save layers call of the frame; never null.
  IKxFrameServices* frameServices = nullptr;
  // Where channel codes, frames, menu choices and facade calls go: the layers
  // above unless a test routes them elsewhere; never null.
  IKxFrameCommands* frameCommands = nullptr;
  IKxChannelCommands* handlers = nullptr;
  IKxFacadeCommands* facadeCommands = nullptr;
  IKxPreflightWindowCommands* preflightCommands = nullptr;
  IKxPagingCommand* pagingCommand = nullptr;
  IKxSaveCommands* saveCommands = nullptr;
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
