/*
 * Opens and closes the document's command group, with a debug log line for each; both functions do
 * nothing when the document is null.
 */
#include "KxCommandGroup.h"

#include <IKxLogger.h>
#include <KxTextConvert.h>

#include <memory>
#include <string>

void BeginCommandGroup(IKxLogger* logger, const kxhost::Document& document, const wchar_t* name) {
  if (!document) return;
  // A null name opens and logs a group with an empty name; the logged name is converted to the
  // ANSI code page first.
  document.BeginCommandGroup(name ? name : L"");
  if (logger) {
    std::unique_ptr<char[]> narrow(WideToMultiByte(name ? name : L"", CP_ACP));
    logger->LogText(IKxLogger::kDebug, (std::string("开始命令组: ") + (narrow ? narrow.get() : "")).c_str());
  }
}

void EndCommandGroup(IKxLogger* logger, const kxhost::Document& document) {
  if (!document) return;
  document.EndCommandGroup();
  if (logger) logger->LogText(IKxLogger::kDebug, "结束命令组");
}
