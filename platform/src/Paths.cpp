// System paths written with "\" and drive letters, turned into native paths.
#include "kxplatform/Paths.h"

#include <cctype>
#include <cstdlib>

#include "Text.h"
#include "shlwapi.h"

namespace kx {

// A drive-letter path is rebased on KX_DRIVE_<letter>. For example, with KX_DRIVE_C=/mnt/c,
// "c:\data\x.txt" first becomes "/mnt/c/\data\x.txt" and then, after the separator pass,
// "/mnt/c/data/x.txt". If the variable is unset or empty, the "C:" stays as text.
std::filesystem::path NativePath(std::string_view utf8Path) {
  std::string p(utf8Path);
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    std::string variable = std::string("KX_DRIVE_") + static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
    if (const char* root = std::getenv(variable.c_str()); root && *root) p = std::string(root) + "/" + p.substr(2);
  }
  std::string out;
  out.reserve(p.size());
  for (char c : p) {
    // Backslashes are converted before the repeat test, so mixed runs such as "\/" collapse into
    // one "/" as well.
    if (c == '\\') c = '/';
    // Repeated separators collapse, as in a join of the parts.
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  return std::filesystem::path(out);
}

std::filesystem::path NativePath(std::wstring_view widePath) {
  return NativePath(detail::Narrow(std::wstring(widePath)));
}

QString NativePathString(const QString& path) {
  // Goes through std::string; toStdString yields UTF-8.
  return QString::fromStdString(PathToUtf8(NativePath(path.toStdString())));
}

std::string PathToUtf8(const std::filesystem::path& path) { return path.string(); }

}  // namespace kx

namespace {

template <class Char>
BOOL RemoveFileSpec(Char* path) {
  // A null or empty path gives FALSE and is left untouched.
  if (!path || !*path) return FALSE;
  std::basic_string<Char> p(path);
  size_t cut = p.find_last_of(std::basic_string<Char>{Char('\\'), Char('/')});
  // With no separator, the whole string is a file name: it is cleared to empty and the call
  // succeeds.
  if (cut == std::basic_string<Char>::npos) {
    path[0] = 0;
    return TRUE;
  }
  // A root ("/" or "C:\") keeps its separator.
  bool root = cut == 0 || (cut == 2 && p[1] == Char(':'));
  size_t end = root ? cut + 1 : cut;
  if (end >= p.size()) return FALSE;
  path[end] = 0;
  return TRUE;
}

}  // namespace

extern "C" {

BOOL PathFileExistsW(LPCWSTR path) {
  if (!path || !*path) return FALSE;
  std::error_code ec;
  return std::filesystem::exists(kx::NativePath(std::wstring_view(path)), ec) ? TRUE : FALSE;
}

BOOL PathFileExistsA(LPCSTR path) {
  if (!path || !*path) return FALSE;
  std::error_code ec;
  return std::filesystem::exists(kx::NativePath(std::string_view(path)), ec) ? TRUE : FALSE;
}

BOOL PathRemoveFileSpecW(LPWSTR path) { return RemoveFileSpec(path); }
BOOL PathRemoveFileSpecA(LPSTR path) { return RemoveFileSpec(path); }

}  // extern "C"
