/*
 * Finds registered installs through the Windows registry and inspects their executables. Program
 * ids under HKEY_CLASSES_ROOT are matched against kProgIdPrefixes. An id's CLSID leads to its
 * LocalServer32 command line, from which the executable path is cut. The probe reads the file's
 * major version from its version resource and checks its PE header.
 */
#include "KxCorelDRAWDiscovery.h"

#include "KxInstallerPaths.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

const wchar_t* const kProgIdPrefixes[] = {L"CorelDRAW.Application.14", L"CorelDRAW.Application.16.1"};

// The default value of a key under HKEY_CLASSES_ROOT in `units` characters;
// empty when the key or value is missing or does not fit.
QString DefaultValue(const std::wstring& subKey, REGSAM access, DWORD units) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, access, &key) != ERROR_SUCCESS) return QString();
  std::vector<wchar_t> value(units, L'\0');
  // size counts bytes while units counts characters.
  DWORD size = units * sizeof(wchar_t);
  const LONG result = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return QString();
  // The last character is forced to zero, so the text ends even when the stored value fills the
  // buffer with no terminator.
  value.back() = L'\0';
  return QString::fromWCharArray(value.data());
}

bool NativeMachineIs64Bit() {
  SYSTEM_INFO info{};
  GetNativeSystemInfo(&info);
  return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
         info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}

uint32_t LittleEndian32(const unsigned char* p) {
  // Bytes are read low first: 0x80 0x00 0x00 0x00 gives 128.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int MajorVersionFromResource(const QString& path) {
  const std::wstring file = path.toStdWString();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  if (size == 0) return -1;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(file.c_str(), handle, size, block.data())) return -1;
  void* table = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &table, &length) || !table) return -1;
  const auto* pairs = static_cast<const WORD*>(table);
  // length counts bytes; each entry is a pair of WORDs, language then code page.
  for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) {
    wchar_t query[64];
    // The pair is written as eight hex digits naming the string table, so 0x0409 and 0x04b0 give
    // "040904b0".
    std::swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", pairs[i], pairs[i + 1]);
    void* value = nullptr;
    UINT chars = 0;
    if (!VerQueryValueW(block.data(), query, &value, &chars) || !value || chars == 0) continue;
    const auto* text = static_cast<const wchar_t*>(value);
    if (!*text) continue;
    const int major = static_cast<int>(std::wcstol(text, nullptr, 10));
    if (major >= 0) return major;
  }
  return -1;
}

bool IsAmd64Image(const QString& path) {
  FILE* file = std::fopen(KxInstallerPaths::Native(path).c_str(), "rb");
  if (!file) return false;
  unsigned char dosHeader[64], peHeader[20];
  bool is64 = false;
  if (std::fread(dosHeader, 1, sizeof dosHeader, file) == sizeof dosHeader) {
    // Byte 60 of the DOS header holds the offset of the PE signature. Adding 4 skips that
    // signature to reach the machine field, the first two bytes of the file header.
    const uint32_t peOffset = LittleEndian32(dosHeader + 60);
    if (std::fseek(file, static_cast<long>(peOffset) + 4, SEEK_SET) == 0 &&
        std::fread(peHeader, 1, sizeof peHeader, file) == sizeof peHeader)
      is64 = (peHeader[0] | (peHeader[1] << 8)) == 0x8664;
  }
  std::fclose(file);
  // A file that cannot be opened or is too short reports false.
  return is64;
}

}  // namespace

QStringList FindCorelDRAWProgIds() {
  QStringList found;
  // Enumeration stops at the first index for which RegEnumKeyExW does not succeed, which includes
  // the end of the keys.
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD size = 256;
    if (RegEnumKeyExW(HKEY_CLASSES_ROOT, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    const QString progId = QString::fromWCharArray(name);
    for (const wchar_t* prefix : kProgIdPrefixes) {
      // Prefixes match without regard to case, and the break adds each id once.
      if (progId.startsWith(QString::fromWCharArray(prefix), Qt::CaseInsensitive)) {
        found << progId;
        break;
      }
    }
  }
  return found;
}

QString FindCorelDRAWExe(const QString& progId) {
  const QString clsid = DefaultValue((progId + "\\CLSID").toStdWString(), KEY_READ, 256);
  if (clsid.isEmpty()) return QString();
  const std::wstring serverKey = (QString("CLSID\\") + clsid + "\\LocalServer32").toStdWString();
  QString commandLine = DefaultValue(serverKey, KEY_READ, 260);
  // On a 64-bit machine, an empty result is tried again in the 64-bit registry view.
  if (commandLine.isEmpty() && NativeMachineIs64Bit())
    commandLine = DefaultValue(serverKey, KEY_READ | KEY_WOW64_64KEY, 260);
  if (commandLine.isEmpty()) return QString();
  // Splitting on quotes takes the first piece. A quoted path such as "C:\App\x.exe" gives the path
  // alone; an unquoted line keeps everything, so a trailing " /Automation" is chopped off next.
  const QStringList pieces = commandLine.split(QLatin1Char('"'), Qt::SkipEmptyParts);
  if (pieces.isEmpty()) return QString();
  QString exe = pieces.first();
  const QString automation = " /Automation";
  if (exe.endsWith(automation, Qt::CaseInsensitive)) exe.chop(automation.size());
  return exe;
}

KxExeProbe ProbeCorelDRAWExe(const QString& path) {
  KxExeProbe probe;
  // An unreadable file gives a major version of -1 and is64Bit false.
  probe.majorVersion = MajorVersionFromResource(path);
  probe.is64Bit = IsAmd64Image(path);
  return probe;
}
