/*
 * Builds the fixed prefix, the code as eight upper-case hex digits and the system's message, then
 * any description in brackets.
 */
#include "KxHostErrorText.h"

#include <cwchar>

std::wstring KxHostErrorText(const kx::HostError& error) {
  wchar_t code[32];
  std::swprintf(code, 32, L"0x%08X", static_cast<unsigned>(error.Error()));
  std::wstring text = L"宿主调用失败 " + std::wstring(code) + L" " + error.ErrorMessage();
  if (!error.Description().empty()) text += L" (" + error.Description() + L")";
  return text;
}
