// The registry stand-in: a regedit text file (KX_REGISTRY), read only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FileStamp.h"
#include "Handles.h"
#include "Text.h"
#include "kxplatform/WinReg.h"
#include "kxplatform/WinSysInfo.h"

namespace {

using kx::detail::Lower;

// One node of the tree; children and byName hold positions in Tree::keys rather than pointers, so
// the keys vector can grow while AddKey adds keys.
struct Key {
  // Keeps the spelling first seen in the file, which is what RegEnumKeyExW returns; later
  // spellings that differ only in case reach the same key through byName.
  std::wstring name;
  std::vector<size_t> children;                     // in order of first appearance
  std::unordered_map<std::wstring, size_t> byName;  // lower-case name -> child
  std::map<std::wstring, std::wstring> values;      // by lower-case name; "" is the default value
};

// One reading of the file; open keys keep the reading they came from. The
// root keys come first, in the order of kRoots.
struct Tree {
  // Positions 0 to 3 are the root keys, and every key that AddKey makes is appended after them.
  std::vector<Key> keys;
};

// The position in this array is the offset of a predefined handle's number from
// HKEY_CLASSES_ROOT's number, which PredefinedPath uses as the index.
const wchar_t* const kRoots[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS"};

// Windows keeps key trees at most 512 levels deep below their root.
constexpr size_t kMaxKeyDepth = 512;

// The names of a key path, split at every '\\' ("A\\\\B" has an empty name).
std::vector<std::wstring_view> Names(std::wstring_view path) {
  std::vector<std::wstring_view> names;
  // Always yields at least one name, so callers may take names.front(); "HKEY_USERS\\A" gives
  // {"HKEY_USERS", "A"}, and "" gives one empty name.
  for (size_t start = 0;;) {
    const size_t cut = path.find(L'\\', start);
    names.push_back(path.substr(start, cut == std::wstring_view::npos ? std::wstring_view::npos : cut - start));
    if (cut == std::wstring_view::npos) return names;
    start = cut + 1;
  }
}

std::optional<size_t> RootIndex(std::wstring_view name) {
  // Matches without regard to case, so "hkey_users" gives 3.
  const std::wstring lower = Lower(std::wstring(name));
  for (size_t i = 0; i < std::size(kRoots); ++i)
    if (lower == Lower(kRoots[i])) return i;
  return std::nullopt;
}

Tree EmptyTree() {
  Tree tree;
  // The roots go in kRoots order, so root i sits at the index RootIndex returns for its name.
  for (const wchar_t* root : kRoots) tree.keys.push_back({root, {}, {}, {}});
  return tree;
}

// The key at a path, made with the keys above it where missing; the path
// starts with a root key. Costs the path's length.
size_t AddKey(Tree& tree, std::wstring_view path) {
  const std::vector<std::wstring_view> names = Names(path);
  // The caller must already have checked the root name; ParseLine does this before it calls.
  size_t at = *RootIndex(names.front());
  for (size_t i = 1; i < names.size(); ++i) {
    std::wstring lower = Lower(std::wstring(names[i]));
    // Lookups use the lower-case name, so "Software" and "SOFTWARE" name one key.
    if (auto it = tree.keys[at].byName.find(lower); it != tree.keys[at].byName.end()) {
      at = it->second;
      continue;
    }
    // The new key's index is taken before push_back and equals its position afterwards; the code
    // goes on indexing tree.keys because the push may reallocate.
    const size_t child = tree.keys.size();
    tree.keys.push_back({std::wstring(names[i]), {}, {}, {}});
    tree.keys[at].children.push_back(child);
    tree.keys[at].byName.emplace(std::move(lower), child);
    at = child;
  }
  return at;
}

// The key at a path, or nothing.
std::optional<size_t> FindKey(const Tree& tree, std::wstring_view path) {
  const std::vector<std::wstring_view> names = Names(path);
  std::optional<size_t> at = RootIndex(names.front());
  // Stops at the first name with no matching child and then returns nothing.
  for (size_t i = 1; at && i < names.size(); ++i) {
    const auto& byName = tree.keys[*at].byName;
    auto it = byName.find(Lower(std::wstring(names[i])));
    at = it == byName.end() ? std::nullopt : std::optional<size_t>(it->second);
  }
  return at;
}

// A quoted string starting at `pos`; moves `pos` past the closing quote.
std::optional<std::wstring> Quoted(const std::wstring& line, size_t& pos) {
  // Returns nothing unless `pos` is at an opening quote.
  if (pos >= line.size() || line[pos] != L'"') return std::nullopt;
  std::wstring out;
  for (++pos; pos < line.size(); ++pos) {
    wchar_t c = line[pos];
    if (c == L'"') {
      ++pos;
      return out;
    }
    if (c == L'\\') {
      if (++pos >= line.size() || (line[pos] != L'\\' && line[pos] != L'"')) return std::nullopt;
      c = line[pos];
    }
    out.push_back(c);
  }
  // A string without a closing quote fails.
  return std::nullopt;
}

// The error of a line, or nothing when it parsed.
std::optional<std::string> ParseLine(Tree& tree, std::wstring line, std::optional<size_t>& section) {
  while (!line.empty() && (line.back() == L'\r' || line.back() == L' ' || line.back() == L'\t')) line.pop_back();
  // Blank lines and lines whose first non-blank character is ';' are skipped.
  const size_t start = line.find_first_not_of(L" \t");
  if (start == std::wstring::npos || line[start] == L';') return std::nullopt;
  line = line.substr(start);
  // The header lines are accepted wherever they appear, not only on the first line.
  if (line == L"Windows Registry Editor Version 5.00" || line == L"REGEDIT4") return std::nullopt;
  if (line.front() == L'[') {
    // The size check rejects "[]", so `path` has at least one character for path[0].
    if (line.back() != L']' || line.size() < 3) return "a section needs a closing ']'";
    std::wstring path = line.substr(1, line.size() - 2);
    // A leading '-' is regedit's form for deleting a key.
    if (path[0] == L'-') return "deleting keys is not supported";
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    // The root is checked on the text before the first backslash; "[\\]" strips down to "" and
    // fails here.
    if (!RootIndex(path.substr(0, path.find(L'\\')))) return "the section does not start with a known root key";
    // Depth counts backslashes: "HKEY_CURRENT_USER\\A\\B" has 2, so 512 passes and 513 fails.
    if (size_t(std::count(path.begin(), path.end(), L'\\')) > kMaxKeyDepth)
      return "the key lies more than " + std::to_string(kMaxKeyDepth) + " levels below its root";
    // Value lines that follow go to this key; a section repeated later in the file adds to the key
    // it already made.
    section = AddKey(tree, path);
    return std::nullopt;
  }
  if (!section) return "a value before the first section";
  std::wstring name;
  size_t pos = 0;
  // '@' is the default value, stored under the name "".
  if (line[0] == L'@') {
    pos = 1;
  } else {
    std::optional<std::wstring> quoted = Quoted(line, pos);
    if (!quoted) return "a value name must be quoted, or '@'";
    name = *quoted;
  }
  // No blanks may come between the name and '=' or after it: "a" = "b" fails because `pos` then
  // points at a space.
  if (pos >= line.size() || line[pos] != L'=') return "'=' expected after the value name";
  ++pos;
  std::optional<std::wstring> value = Quoted(line, pos);
  if (!value) return "only quoted string values are supported";
  // Trailing blanks were trimmed at the top, so only nothing may follow the closing quote.
  if (pos != line.size()) return "text after the value";
  // A later line for the same name replaces the earlier value; the name is lowered and the value
  // keeps its case.
  tree.keys[*section].values[Lower(name)] = *value;
  return std::nullopt;
}

std::shared_ptr<const Tree> ReadTree() {
  // The tree is returned with only its four roots when the variable is unset or empty, or when the
  // file cannot be opened.
  auto tree = std::make_shared<Tree>(EmptyTree());
  const char* path = std::getenv("KX_REGISTRY");
  if (!path || !*path) return tree;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kxplatform: cannot read the registry file %s; the registry is empty\n", path);
    return tree;
  }
  std::string line;
  std::optional<size_t> section;
  for (int number = 1; std::getline(in, line); ++number) {
    // A UTF-8 byte-order mark is removed only from the first line.
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    // One bad line discards everything read so far, and a fresh tree with only the roots is
    // returned.
    if (std::optional<std::string> error = ParseLine(*tree, kx::detail::Widen(line), section)) {
      std::fprintf(stderr, "kxplatform: %s:%d: %s; the registry is read as empty\n", path, number, error->c_str());
      return std::make_shared<Tree>(EmptyTree());
    }
  }
  return tree;
}

// The reading of the file that root-key opens and listings take, kept while
// the file's stamp stays the same. Reading the file for every call made n
// opens, or a listing of n keys, cost n readings.
std::shared_ptr<const Tree> Reading() {
  // Pairs the file's stamp with the tree read at that stamp; it is allocated and never deleted, so
  // it stays usable during static destruction.
  static auto* reading = new std::pair<kx::detail::FileStamp, std::shared_ptr<const Tree>>;
  const kx::detail::FileStamp stamp = kx::detail::StampOf(std::getenv("KX_REGISTRY"));
  // Reads on first use and again whenever the stamp changes; trees that open keys already share
  // stay as they were.
  if (!reading->second || reading->first != stamp) *reading = {stamp, ReadTree()};
  return reading->second;
}

// A key opened through a handle takes its base's tree, so every key opened beneath one root open
// sees the same reading.
struct OpenKey {
  std::shared_ptr<const Tree> tree;
  size_t key = 0;
  std::wstring path;  // as opened, for the views
};

// Guards openKeys() and the cache in Reading(); both RegOpenKeyExW and RegEnumKeyExW call
// Reading() with it held.
std::mutex registryMutex;
std::map<int32_t, OpenKey>& openKeys() {
  // Maps handle numbers to open keys; it is allocated and never deleted, like the reading.
  static auto* keys = new std::map<int32_t, OpenKey>;
  return *keys;
}

// The predefined handles form a range of numbers from HKEY_CLASSES_ROOT to HKEY_USERS, and each
// maps to kRoots by its offset.
std::optional<std::wstring> PredefinedPath(HKEY key) {
  const int32_t n = kx::detail::NumberFromHandle(key);
  if (n >= kx::detail::NumberFromHandle(HKEY_CLASSES_ROOT) && n <= kx::detail::NumberFromHandle(HKEY_USERS))
    return kRoots[n - kx::detail::NumberFromHandle(HKEY_CLASSES_ROOT)];
  return std::nullopt;
}

// HKEY_CLASSES_ROOT\CLSID\... as the process's view shows it.
std::wstring InView(const std::wstring& path, REGSAM access) {
  // The 32-bit view is chosen by KEY_WOW64_32KEY, or by a 32-bit process that names neither view
  // flag.
  const bool wants32 = (access & KEY_WOW64_32KEY) || (!(access & KEY_WOW64_64KEY) && kx::ProcessWordSize() == 32);
  if (!wants32 || !kx::NativeMachineIs64Bit()) return path;
  const std::wstring lower = Lower(path);
  const std::wstring clsid = L"hkey_classes_root\\clsid";
  if (lower.compare(0, clsid.size(), clsid) != 0) return path;
  // This keeps "HKEY_CLASSES_ROOT\\CLSIDX" out; only CLSID itself or keys below it move.
  if (lower.size() != clsid.size() && lower[clsid.size()] != L'\\') return path;
  // The first 18 characters are "HKEY_CLASSES_ROOT\\" in any case, so
  // "HKEY_CLASSES_ROOT\\CLSID\\{x}" becomes "HKEY_CLASSES_ROOT\\Wow6432Node\\CLSID\\{x}".
  return path.substr(0, 18) + L"Wow6432Node\\" + path.substr(18);
}

}  // namespace

extern "C" {

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  // The result is cleared before any failure return.
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> lock(registryMutex);
  OpenKey base;
  // A predefined root takes the current reading at each open; any other handle reuses the reading
  // of its own open.
  if (std::optional<std::wstring> root = PredefinedPath(key)) {
    base.tree = Reading();
    base.path = *root;
  } else {
    auto it = openKeys().find(kx::detail::NumberFromHandle(key));
    if (it == openKeys().end()) return ERROR_INVALID_HANDLE;
    base = it->second;
  }
  std::wstring path = base.path;
  // A null subKey opens the base key again; trailing backslashes are dropped, and a leading one is
  // rejected below.
  std::wstring sub = subKey ? subKey : L"";
  while (!sub.empty() && sub.back() == L'\\') sub.pop_back();
  if (!sub.empty()) {
    if (sub.front() == L'\\') return ERROR_BAD_PATHNAME;
    path += L"\\" + sub;
  }
  // The view is applied to the joined path, so opening "CLSID" under HKEY_CLASSES_ROOT from a
  // 32-bit view lands in Wow6432Node.
  path = InView(path, access);
  const std::optional<size_t> found = FindKey(*base.tree, path);
  if (!found) return ERROR_FILE_NOT_FOUND;
  // The stored path is the mapped one; applying InView to it again leaves it alone, because
  // "...\\Wow6432Node\\CLSID" no longer begins with the CLSID prefix.
  OpenKey opened{base.tree, *found, path};
  // Each open takes a fresh number, so opening one key twice gives two handles, and each one needs
  // its own RegCloseKey.
  HKEY handle = kx::detail::HandleFromNumber<HKEY>(kx::detail::NextHandleNumber());
  openKeys()[kx::detail::NumberFromHandle(handle)] = opened;
  *result = handle;
  return ERROR_SUCCESS;
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR className, LPDWORD classSize,
                   PFILETIME lastWriteTime) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<const Tree> tree;
  size_t at = 0;
  {
    std::lock_guard<std::mutex> lock(registryMutex);
    if (std::optional<std::wstring> root = PredefinedPath(key)) {
      tree = Reading();
      at = *RootIndex(*root);
    } else {
      auto it = openKeys().find(kx::detail::NumberFromHandle(key));
      if (it == openKeys().end()) return ERROR_INVALID_HANDLE;
      tree = it->second.tree;
      at = it->second.key;
    }
  }
  const Key& parent = tree->keys[at];
  // Children keep the order of first appearance in the file, so index n is the n-th distinct
  // subkey written.
  if (index >= parent.children.size()) return ERROR_NO_MORE_ITEMS;
  const std::wstring& child = tree->keys[parent.children[index]].name;
  // *nameSize counts characters including the terminator, so a 5-character name needs at least 6;
  // *nameSize is left unchanged when it is too small.
  if (child.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  kx::detail::CopyOut(child, name, static_cast<int>(child.size() + 1));
  *nameSize = static_cast<DWORD>(child.size());
  // Class names and write times are not kept, so they are reported as empty and as zero.
  if (className && classSize && *classSize) className[0] = 0;
  if (classSize) *classSize = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  std::wstring value;
  {
    std::lock_guard<std::mutex> lock(registryMutex);
    // Only handles from RegOpenKeyExW are looked up, so a predefined root handle gives
    // ERROR_INVALID_HANDLE here.
    auto it = openKeys().find(kx::detail::NumberFromHandle(key));
    if (it == openKeys().end()) return ERROR_INVALID_HANDLE;
    const Key& k = it->second.tree->keys[it->second.key];
    // A null or empty name reads the default value; the lookup ignores case.
    auto v = k.values.find(Lower(valueName ? valueName : L""));
    if (v == k.values.end()) return ERROR_FILE_NOT_FOUND;
    value = v->second;
  }
  // Every stored value is a string.
  if (type) *type = REG_SZ;
  // Counts bytes including the terminator: "abc" needs (3 + 1) * sizeof(wchar_t).
  const DWORD needed = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  // With neither a buffer nor a size, the call only reports that the value exists and gives its
  // type.
  if (!dataSize) return ERROR_SUCCESS;
  if (!data) {
    *dataSize = needed;
    return ERROR_SUCCESS;
  }
  // On a short buffer the needed size is returned, so the caller can retry with a larger one.
  if (*dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  kx::detail::CopyOut(value, reinterpret_cast<wchar_t*>(data), static_cast<int>(value.size() + 1));
  *dataSize = needed;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // Closing a predefined root always succeeds and changes nothing; it needs no lock because it
  // only reads the handle's number.
  if (PredefinedPath(key)) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(registryMutex);
  // Closing the same handle a second time gives ERROR_INVALID_HANDLE.
  return openKeys().erase(kx::detail::NumberFromHandle(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // extern "C"
