/*
 * Lists each text shape as problem 20 and logs a warning naming its static ID and, when it has
 * one, its name. Text is repaired by converting it to curves unless the plain-user option skips
 * the repair.
 */
#include "KxTextPreflight.h"

#include "KxPreflightShared.h"

#include <KxActionLog.h>
#include <KxTextConvert.h>

#include <cwchar>
#include <memory>
#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

void KxTextPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (shape.Type() != kxhost::ShapeText) return;
  const std::wstring name = shape.Name();
  const std::wstring id = std::to_wstring(shape.StaticID());
  // The shape's name is outside text: built as a string, never a format.
  const std::wstring line =
      name.empty() ? L"检查到物件" + id + L"为文字" : L"检查到物件" + id + L"[" + name + L"]为文字";
  const std::wstring fitted = KxFitText(line, kMessageSize);
  std::wmemcpy(message, fitted.c_str(), fitted.size() + 1);
  std::unique_ptr<char[]> narrow(WideToMultiByte(message, CP_ACP));
  // A failed conversion to the ANSI code page drops only the log line; the problem is still
  // listed.
  if (narrow) PreflightLogWarn(services_, narrow.get());
  problems.push_back(20);
}

int KxTextPreflight::Fix(kxhost::Shape& shape, int, int option) {
  if (SkipForPlainUser(services_, option)) return 1;
  if (shape.Type() == kxhost::ShapeText) shape.ConvertToCurves();
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
