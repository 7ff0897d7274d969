// The system's texts for the few HRESULTs and error codes the system shows.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Text.h"
#include "kxplatform/ComBase.h"
#include "kxplatform/WinBase.h"

namespace {

// The hex cases share their texts with the named codes listed beside them. Any other id gives
// nullptr: FormatMessage turns that into ERROR_MR_MID_NOT_FOUND, and ErrorMessage into a generic
// text.
const wchar_t* SystemText(DWORD id) {
  switch (id) {
    case 0x80004001u: return L"Not implemented";
    case 0x80004002u: return L"No such interface supported";
    case 0x80004003u: return L"Invalid pointer";
    case 0x80004004u: return L"Operation aborted";
    case 0x80004005u: return L"Unspecified error";
    case 0x8000FFFFu: return L"Catastrophic failure";
    case 0x80070005u:
    case ERROR_ACCESS_DENIED: return L"Access is denied.";
    case 0x80070020u:
    case ERROR_SHARING_VIOLATION:
      return L"The process cannot access the file because it is being used by another process.";
    case 0x8007000Eu: return L"Not enough memory resources are available to complete this operation.";
    case 0x80070057u:
    case ERROR_INVALID_PARAMETER: return L"The parameter is incorrect.";
    case 0x80070002u:
    case ERROR_FILE_NOT_FOUND: return L"The system cannot find the file specified.";
    case 0x80070003u:
    case ERROR_PATH_NOT_FOUND: return L"The system cannot find the path specified.";
    case 0x80070070u:
    case ERROR_DISK_FULL: return L"There is not enough space on the disk.";
    case 0x800700DFu:
    case ERROR_FILE_TOO_LARGE: return L"The file size exceeds the limit allowed and cannot be saved.";
    case 0x80070459u:
    case ERROR_NO_UNICODE_TRANSLATION:
      return L"No mapping for the Unicode character exists in the target multi-byte code page.";
    case 0x80020005u: return L"Type mismatch.";
    case 0x8002000Bu: return L"Invalid index.";
    case 0x80040110u: return L"Class does not support aggregation (or class object is remote)";
    case 0x80040111u: return L"ClassFactory cannot supply requested class";
    case ERROR_SUCCESS: return L"The operation completed successfully.";
    default: return nullptr;
  }
}

// With FORMAT_MESSAGE_ALLOCATE_BUFFER, a malloc'd block of at least `size` Chars receives the text
// and its terminator. Otherwise the caller's buffer must hold both. Either way, the text length
// without the terminator is returned.
template <class Char>
DWORD Deliver(const std::basic_string<Char>& text, DWORD flags, Char* buffer, DWORD size) {
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // buffer is really a Char** receiving a LocalFree-able block.
    size_t bytes = std::max<size_t>(text.size() + 1, size) * sizeof(Char);
    auto* block = static_cast<Char*>(std::malloc(bytes));
    if (!block) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    std::memcpy(block, text.c_str(), (text.size() + 1) * sizeof(Char));
    *reinterpret_cast<Char**>(buffer) = block;
    return static_cast<DWORD>(text.size());
  }
  // `size` must exceed the text length to leave room for the terminator: a 24-character text needs
  // at least 25.
  if (!buffer || size <= text.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Char));
  return static_cast<DWORD>(text.size());
}

}  // namespace

namespace kx {
// The same table serves here, but no line break is added. An unknown value prints as eight
// upper-case hex digits, so hr_ 0x1234 gives "Unknown error 0x00001234".
std::wstring HostError::ErrorMessage() const {
  if (const wchar_t* text = SystemText(static_cast<DWORD>(hr_))) return text;
  wchar_t buf[48];
  std::swprintf(buf, 48, L"Unknown error 0x%08X", static_cast<unsigned>(hr_));
  return buf;
}
}  // namespace kx

extern "C" {

// Only FORMAT_MESSAGE_FROM_SYSTEM is served. The source, language and arguments are ignored, and
// no inserts are expanded.
DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*) {
  const wchar_t* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) ? SystemText(messageId) : nullptr;
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // Windows ends system texts with a line break.
  return Deliver(std::wstring(text) + L"\r\n", flags, buffer, size);
}

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
  const wchar_t* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) ? SystemText(messageId) : nullptr;
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // The text is narrowed before the line break goes on. The returned length counts the narrow
  // characters, the two break characters included.
  return Deliver(kx::detail::Narrow(text) + "\r\n", flags, buffer, size);
}

}  // extern "C"
