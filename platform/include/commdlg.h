#pragma once
// The save-file dialog. Real mode: Qt's own (non-native) file dialog.
// Scripted (kxplatform/ScriptedDialogs.h): a file-dialog answer, the chosen
// path or empty for cancel; the request records the caption and the proposed
// path (the start folder joined by "/" with the preset file name).
#include "kxplatform/WinTypes.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_EX_NOPLACESBAR 0x00000001

// CommDlgExtendedError: the chosen path does not fit lpstrFile.
#define FNERR_BUFFERTOOSMALL 0x3003

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;  // pairs of description and pattern, each ends in 0, the list in a second 0
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;  // in: the preset name; out: the chosen path
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef OPENFILENAMEW* LPOPENFILENAMEW;

extern "C" {
// TRUE with the chosen path in lpstrFile; FALSE when cancelled or when the
// path does not fit nMaxFile. As on Windows, a path that does not fit leaves
// FNERR_BUFFERTOOSMALL for CommDlgExtendedError and the size it needs, in
// characters with the terminator, in lpstrFile[0].
KX_PLATFORM_API BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog);
// Why the calling thread's last file dialog returned FALSE: 0 when the user
// cancelled (or it succeeded), else an FNERR_ code.
KX_PLATFORM_API DWORD CommDlgExtendedError(void);
}
