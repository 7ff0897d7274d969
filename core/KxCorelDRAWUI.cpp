#include "KxCorelDRAWUI.h"

#include "KxPluginContext.h"

#include <IKxFacadeCommands.h>
#include <IKxPreflightWindowCommands.h>
#include <log4cpp/Priority.hh>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace UI {

namespace {

// The running context's command layer as the facade's buttons and dialogs
// reach it, and as the preflight window does; null once shut-down has begun.
IKxFacadeCommands* Commands() {
  KxPluginContext* context = KxContext();
  return context && !context->IsStopped() ? context->facadeCommands : nullptr;
}

IKxPreflightWindowCommands* PreflightCommands() {
  KxPluginContext* context = KxContext();
  return context && !context->IsStopped() ? context->preflightCommands : nullptr;
}

void LogWideAt(int priority, const wchar_t* text) {
  if (KxPluginContext* context = KxContext()) context->LogWide(priority, text);
}

void LogFormatAt(int priority, const char* format, va_list args) KX_PRINTF(2, 0);
void LogFormatAt(int priority, const char* format, va_list args) {
  if (KxPluginContext* context = KxContext()) context->LogV(priority, format, args);
}

}  // namespace

KxCorelDRAWUI::KxCorelDRAWUI(HWND hostWindowHandle, HINSTANCE module) : IKxCorelDRAWUI(hostWindowHandle, module) {}

KxCorelDRAWUI::~KxCorelDRAWUI() = default;

void KxCorelDRAWUI::AutoGroup(bool named) {
  if (IKxFacadeCommands* h = Commands()) h->OnAutoGroupCommand(named);
}

// With both values -1 this only asks a shown docker for its values.
void KxCorelDRAWUI::SameGroup(bool named) {
  if (IKxFacadeCommands* h = Commands()) h->OnSameGroupCommand(named, -1, -1);
}

void KxCorelDRAWUI::AutoBleed() {
  if (IKxFacadeCommands* h = Commands()) h->OnAutoBleedDialogCommand();
}

void KxCorelDRAWUI::StandardSize() {
  if (IKxFacadeCommands* h = Commands()) h->OnStandardSizeDialogCommand();
}

void KxCorelDRAWUI::Preflight(const wchar_t* pageSelector) {
  if (IKxPreflightWindowCommands* h = PreflightCommands()) h->RunPreflightCheck(pageSelector);
}

int KxCorelDRAWUI::LocatePreflightObject(KxTrapObject* object) {
  IKxPreflightWindowCommands* h = PreflightCommands();
  return h ? h->LocatePreflightObject(object) : 0;
}

// The window's repairs always run with option 0.
int KxCorelDRAWUI::PreflightFix(KxPreflightReport* report) {
  IKxPreflightWindowCommands* h = PreflightCommands();
  return h ? h->PreflightFix(report, 0) : 0;
}

int KxCorelDRAWUI::FixPreflightObject(KxTrapItem* item, KxTrapObject* object) {
  IKxPreflightWindowCommands* h = PreflightCommands();
  return h ? h->FixPreflightObject(item, object) : 0;
}

// Each level: the wide form logs its text as it is, the printf form goes
// through the context's one va_list path. Emergency and fatal share priority 0.
#define KX_FACADE_LOG(Name, priority)                                          \
  void KxCorelDRAWUI::Name(const wchar_t* text) { LogWideAt(priority, text); } \
  void KxCorelDRAWUI::Name(const char* format, ...) {                          \
    va_list args;                                                              \
    va_start(args, format);                                                    \
    LogFormatAt(priority, format, args);                                       \
    va_end(args);                                                              \
  }

KX_FACADE_LOG(LogDebug, log4cpp::Priority::DEBUG)
KX_FACADE_LOG(LogInfo, log4cpp::Priority::INFO)
KX_FACADE_LOG(LogNotice, log4cpp::Priority::NOTICE)
KX_FACADE_LOG(LogWarn, log4cpp::Priority::WARN)
KX_FACADE_LOG(LogError, log4cpp::Priority::ERROR)
KX_FACADE_LOG(LogCrit, log4cpp::Priority::CRIT)
KX_FACADE_LOG(LogAlert, log4cpp::Priority::ALERT)
KX_FACADE_LOG(LogEmerg, log4cpp::Priority::FATAL)
KX_FACADE_LOG(LogFatal, log4cpp::Priority::FATAL)

}  // namespace UI
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
