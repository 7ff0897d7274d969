// Closing a document, and its unsaved changes: the host asks as CorelDRAW
// does, so nothing is lost without the user saying so.
#include "kxhost/Document.h"

#include "Call.h"
#include "DocumentFile.h"
#include "kxhost/KxHost.h"

#include <kxplatform/Paths.h>
#include <windows.h>

#include <QString>

#include <algorithm>

namespace kxhost {

using namespace detail;

namespace {

// Size, in wide characters, of the file name buffer given to the save dialog.
constexpr DWORD kPathLimit = 260;

// The main window handle is kept as an integer in the config and cast back to a window handle
// here.
HWND MainWindowOf(Ctx& c) { return reinterpret_cast<HWND>(static_cast<intptr_t>(c.core().config.mainWindowHandle)); }

std::wstring NameOf(const DocState& doc) {
  const std::wstring& full = doc.fullFileName;
  const size_t slash = full.find_last_of(L'/');
  return full.empty() ? doc.fixtureName : full.substr(slash == std::wstring::npos ? 0 : slash + 1);
}

// The path to save to: the document's file, or what the save dialog gives.
std::wstring SavePath(Ctx& c) {
  if (!c.doc().fullFileName.empty()) return c.doc().fullFileName;
  // The zeroed buffer is filled with the name plus ".cdr", cut to leave room for the final zero.
  wchar_t file[kPathLimit] = L"";
  std::wstring name = NameOf(c.doc()) + L".cdr";
  std::copy_n(name.c_str(), std::min<size_t>(name.size(), kPathLimit - 1), file);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = MainWindowOf(c);
  dialog.lpstrTitle = L"另存为";
  dialog.lpstrFilter = L"CorelDRAW (*.cdr)\0*.cdr\0";
  dialog.lpstrDefExt = L"cdr";
  dialog.lpstrFile = file;
  dialog.nMaxFile = kPathLimit;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // A cancelled dialog gives an empty path, which Close treats as keeping the document open.
  return GetSaveFileNameW(&dialog) ? std::wstring(file) : std::wstring();
}

}  // namespace

VARIANT_BOOL Document::Dirty() const {
  return query(node_, "Document.Dirty", iid::Document, L"",
               [&](Ctx& c) { return c.doc().modified ? VARIANT_TRUE : VARIANT_FALSE; });
}

void Document::Close() const {
  setting(node_, "Document.Close", iid::Document, L"", [&](Ctx& c) {
    // Only an unsaved document asks; any answer other than yes or no keeps it open.
    if (c.doc().modified) {
      const std::wstring question = L"是否保存对“" + NameOf(c.doc()) + L"”的更改?";
      const int answer = MessageBoxW(MainWindowOf(c), question.c_str(), L"CorelDRAW", MB_YESNOCANCEL | MB_ICONWARNING);
      // The save dialog opens only on yes, before the cancel check runs.
      std::wstring path = answer == IDYES ? SavePath(c) : std::wstring();
      if (answer != IDYES && answer != IDNO) {
        c.note(L"modified=-1; kept open");
        return;
      }
      if (answer == IDYES) {
        if (path.empty()) {
          c.note(L"modified=-1; kept open");
          return;
        }
        const std::string native = kx::PathToUtf8(kx::NativePath(std::wstring_view(path)));
        const std::wstring before = c.doc().fullFileName;
        c.doc().fullFileName = QString::fromStdString(native).toStdWString();
        // A failed write restores the old name and rethrows, so the document stays open.
        try {
          writeFileAtomically(native, writeDocument(c.doc()), c.iid());
        } catch (...) {
          c.doc().fullFileName = before;
          throw;
        }
        c.doc().modified = false;
      }
    }
    // Notes whether the document still had unsaved changes when it closed.
    c.note(std::wstring(L"modified=") + (c.doc().modified ? L"-1" : L"0"));
    c.core().closeDocumentWithEvents(*this);
  });
}

}  // namespace kxhost
