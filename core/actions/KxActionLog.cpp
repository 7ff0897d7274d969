#include "KxActionLog.h"

#include <KxPluginContext.h>
#include <KxTextConvert.h>

#include <memory>

void KxActionLogDebug(const char* text) {
  KxPluginContext* context = KxContext();
  if (!context || !text) return;
  context->LogDebug("%s", text);
}

void KxActionLogDebug(const wchar_t* text) {
  KxPluginContext* context = KxContext();
  if (!context || !text) return;
  std::unique_ptr<char[]> narrow(WideToMultiByte(text, CP_ACP));
  if (narrow) context->LogDebug("%s", narrow.get());
}
