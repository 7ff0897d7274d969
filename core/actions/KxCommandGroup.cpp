#include "KxCommandGroup.h"

#include <KxPluginContext.h>
#include <KxTextConvert.h>

#include <memory>

void BeginCommandGroup(const kxhost::Document& document, const wchar_t* name) {
  if (!document) return;
  document.BeginCommandGroup(name ? name : L"");
  if (KxPluginContext* context = KxContext()) {
    std::unique_ptr<char[]> narrow(WideToMultiByte(name ? name : L"", CP_ACP));
    context->LogDebug("开始命令组: %s", narrow ? narrow.get() : "");
  }
}

void EndCommandGroup(const kxhost::Document& document) {
  if (!document) return;
  document.EndCommandGroup();
  if (KxPluginContext* context = KxContext()) context->LogDebug("结束命令组");
}
