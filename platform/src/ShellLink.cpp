// The shell-link object: shortcuts are "[KxShortcut]" text files or
// symbolic links named "*.lnk".
#include <atomic>
#include <fstream>
#include <optional>
#include <string>

#include "Text.h"
#include "kxplatform/Paths.h"
#include "shobjidl.h"

namespace {

// For a symbolic link, a relative target is resolved against the link's folder: "docs/a.lnk"
// pointing at "../b.txt" gives "b.txt".
std::optional<std::wstring> ReadShortcut(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) {
    std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) return std::nullopt;
    if (target.is_relative()) target = file.parent_path() / target;
    return kx::detail::Widen(target.lexically_normal().string());
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  bool header = false;
  // In the text form, the first non-empty line must be "[KxShortcut]", and the first "Target="
  // line after it wins; other lines are ignored and CR line ends are stripped.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header) {
      // The byte-order mark is stripped from lines before the header.
      if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      if (line.empty()) continue;
      if (line != "[KxShortcut]") return std::nullopt;
      header = true;
    } else if (line.compare(0, 7, "Target=") == 0) {
      // The target is returned as written, not trimmed or resolved.
      return kx::detail::Widen(line.substr(7));
    }
  }
  return std::nullopt;
}

// The object is reference-counted; its private destructor means it is deleted only through
// Release.
class ShellLink final : public IShellLinkW, public IPersistFile {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown returns the IShellLinkW pointer, so each query for it gives the same address.
    if (iid == IID_IUnknown || iid == IID_IShellLinkW)
      *object = static_cast<IShellLinkW*>(this);
    else if (iid == IID_IPersistFile)
      *object = static_cast<IPersistFile*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // Before a successful Load, an empty string is copied and S_FALSE is returned.
  HRESULT STDMETHODCALLTYPE GetPath(LPWSTR file, int size, WIN32_FIND_DATAW*, DWORD) override {
    if (!file || size <= 0) return E_INVALIDARG;
    kx::detail::CopyOut(target_.value_or(L""), file, size);
    return target_ ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD) override {
    if (!fileName) return E_INVALIDARG;
    // Each Load replaces the previous target, and a failed Load clears it.
    target_ = ReadShortcut(kx::NativePath(std::wstring_view(fileName)));
    return target_ ? S_OK : E_FAIL;
  }

 private:
  ~ShellLink() = default;
  std::atomic<ULONG> refs_{0};
  std::optional<std::wstring> target_;
};

}  // namespace

extern "C" {

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_ShellLink || !(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  // The object starts with no references; this one keeps it alive during QueryInterface, which
  // adds its own reference on success, so Release either leaves one reference or deletes the
  // object for an unsupported iid.
  auto* link = new ShellLink;
  link->AddRef();
  const HRESULT hr = static_cast<IShellLinkW*>(link)->QueryInterface(iid, object);
  link->Release();
  return hr;
}

}  // extern "C"
