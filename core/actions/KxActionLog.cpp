/*
 * Sends the actions' debug lines through their logger as finished text, and cuts wide text to fit
 * fixed buffers.
 */
#include "KxActionLog.h"

#include <IKxLogger.h>
#include <KxTextConvert.h>

#include <memory>

void KxActionLogDebug(IKxLogger* logger, const char* text) {
  if (!logger || !text) return;
  logger->LogText(IKxLogger::kDebug, text);
}

void KxActionLogDebug(IKxLogger* logger, const wchar_t* text) {
  if (!logger || !text) return;
  std::unique_ptr<char[]> narrow(WideToMultiByte(text, CP_ACP));
  if (narrow) logger->LogText(IKxLogger::kDebug, narrow.get());
}

std::wstring KxFitText(const std::wstring& text, size_t bufferSize) {
  if (bufferSize == 0) return std::wstring();
  if (text.size() < bufferSize) return text;
  size_t length = bufferSize - 1;
  // With bufferSize 4, three units are kept; if the third is a UTF-16 high surrogate, only two are
  // kept so that the pair is not split.
  if (sizeof(wchar_t) == 2 && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
  return text.substr(0, length);
}
