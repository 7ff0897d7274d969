#pragma once
// The core's one process-wide context: the host application, the host's main
// window, the developer mode, the UI facade, the message window's object, the
// log category and the action objects. Everything runs on the host's UI thread.
#include "KxLogFormat.h"

#include <KxCommandContext.h>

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

// The context is the logger of the layers below it and hands the actions
// their services: its facade and its command layer behind narrow interfaces
// (KxActionServices.cpp); the command and save layers see it as their
// KxCommandContext.
class KxPluginContext : public KxCommandContext {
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
  void LogText(int priority, const char* text) override;
  void LogWide(int priority, const wchar_t* text);
  bool IsLogging() const { return category != nullptr; }

  bool IsAutoNoBorder() const override;
  bool IsPlainUser() const override;
  void SetFixProgress(int progress) override;
  int ShowBleedDialog(bool mode) override;
  void GetBleedOptions(double& bleedWidth, double& edgeFault, double& finalWidth, double& finalHeight) const override;
  int ShowReversePagingDialog() override;
  void GetReversePagingOptions(bool& isDoubleFace, bool& hasUVFace, bool& isDoubleUVFace) const override;
  void RunAutoGroup() override;
  void RunPreprocess(const kxhost::Document& document, int skipLogin) override;
  void RequestDockerAutoPage() override;

  int devMode = 0;
  int threadedPreflight = 0;
  Communicator* communicator = nullptr;
  HWND console = nullptr;
  log4cpp::Category* category = nullptr;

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
  // Where channel codes, frames, menu choices and facade calls go: the layers
  // above unless a test routes them elsewhere; never null.
  IKxFrameCommands* frameCommands = nullptr;
  IKxFacadeCommands* facadeCommands = nullptr;
  IKxPreflightWindowCommands* preflightCommands = nullptr;
  IKxSaveCommands* saveCommands = nullptr;
  // The highest quick-size command number registered with the host, so that
  // shut-down removes every one of them.
  int registeredQuickSizeCommands = 0;
};

// The process-wide context and the library's module instance.
extern KxPluginContext* g_pluginContext;
extern HINSTANCE g_moduleInstance;
inline KxPluginContext* KxContext() { return g_pluginContext; }

// The helpers of the document events.
int PrepareOpenedDocument(const kxhost::Document& document);
int NotifyDocumentClosed(const kxhost::Document& document);
