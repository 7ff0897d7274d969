#pragma once
// Shell links (shortcuts).
//
// A shortcut ("*.lnk") is a text file whose first line is "[KxShortcut]"
// and which holds a line "Target=<path>", or a symbolic link named "*.lnk"
// (its target, made absolute). GetPath returns the target as written.
#include <objbase.h>

#include "kxplatform/WinBase.h"

#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L

#define SLGP_SHORTPATH 0x1
#define SLGP_UNCPRIORITY 0x2
#define SLGP_RAWPATH 0x4

typedef const wchar_t* LPCOLESTR;

struct WIN32_FIND_DATAW;

// {000214F9-0000-0000-C000-000000000046}
inline const IID IID_IShellLinkW = {0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {0000010B-0000-0000-C000-000000000046}
inline const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00021401-0000-0000-C000-000000000046}
inline const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IShellLinkW : public IUnknown {
  // The target into file (size in characters); S_FALSE when there is none.
  virtual HRESULT STDMETHODCALLTYPE GetPath(LPWSTR file, int size, WIN32_FIND_DATAW* findData, DWORD flags) = 0;

 protected:
  ~IShellLinkW() = default;
};

struct IPersistFile : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD mode) = 0;

 protected:
  ~IPersistFile() = default;
};
