// The save-file dialog: Qt's own widget, or the scripted responder's answer.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include "Responder.h"
#include "commdlg.h"
#include "kxplatform/WinBase.h"
#include "kxplatform/WinError.h"

namespace {

// Per-thread. Each GetSaveFileNameW call sets it back to zero, and only a too-small lpstrFile sets
// it again; CommDlgExtendedError reads it.
thread_local DWORD lastDialogError = 0;

// "desc\0pattern\0desc\0pattern\0\0" as Qt name filters "desc (pattern)".
QStringList NameFilters(LPCWSTR filter) {
  // The pairs are walked in order, so "Text\0*.txt;*.log\0\0" gives "Text (*.txt *.log)". A
  // description with nothing after it ends the walk and is dropped.
  QStringList filters;
  while (filter && *filter) {
    QString description = QString::fromWCharArray(filter);
    filter += description.size() + 1;
    if (!*filter) break;
    QString pattern = QString::fromWCharArray(filter);
    filter += pattern.size() + 1;
    filters << description + " (" + QString(pattern).replace(';', ' ') + ")";
  }
  return filters;
}

// Folder and name are joined with "/" whatever separators they already use: "C:\Docs" and "a.txt"
// give "C:\Docs/a.txt".
std::wstring ProposedPath(const OPENFILENAMEW& dialog) {
  std::wstring name = dialog.lpstrFile ? dialog.lpstrFile : L"";
  std::wstring folder = dialog.lpstrInitialDir ? dialog.lpstrInitialDir : L"";
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  return folder + L"/" + name;
}

// An empty result counts as a cancel. It comes back at once, with no dialog shown, when there is
// no QApplication or when the call is not on its thread. Overwrite confirmation is asked for only
// under OFN_OVERWRITEPROMPT.
std::wstring RealChoice(const OPENFILENAMEW& dialog, const std::wstring& proposed) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    return L"";
  QFileDialog box(nullptr, QString::fromWCharArray(dialog.lpstrTitle ? dialog.lpstrTitle : L""));
  box.setOption(QFileDialog::DontUseNativeDialog, true);
  box.setAcceptMode(QFileDialog::AcceptSave);
  box.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.Flags & OFN_OVERWRITEPROMPT));
  box.setNameFilters(NameFilters(dialog.lpstrFilter));
  if (dialog.lpstrDefExt) box.setDefaultSuffix(QString::fromWCharArray(dialog.lpstrDefExt));
  box.selectFile(QString::fromStdWString(proposed));
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return L"";
  return box.selectedFiles().front().toStdWString();
}

}  // namespace

extern "C" {

BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog) {
  lastDialogError = 0;
  if (!dialog || !dialog->lpstrFile || dialog->nMaxFile == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  kx::test::DialogRequest request;
  request.kind = kx::test::DialogKind::FileDialog;
  request.caption = dialog->lpstrTitle ? dialog->lpstrTitle : L"";
  request.text = ProposedPath(*dialog);
  request.flags = dialog->Flags;
  std::wstring chosen;
  // A scripted answer, when there is one, replaces the real dialog. An unexpected request or the
  // answer "cancel" leaves nothing chosen.
  std::optional<kx::detail::ScriptedAnswer> scripted = kx::detail::TakeScriptedAnswer(request);
  if (scripted) {
    request.expected = scripted->expected;
    if (scripted->expected && scripted->answer != L"cancel") chosen = scripted->answer;
  } else {
    request.expected = true;
    chosen = RealChoice(*dialog, request.text);
  }
  // The default extension is added as the dialog adds it to a typed name.
  if (!chosen.empty() && dialog->lpstrDefExt && *dialog->lpstrDefExt &&
      QFileInfo(QString::fromStdWString(chosen)).suffix().isEmpty())
    chosen += std::wstring(L".") + dialog->lpstrDefExt;
  request.answer = chosen;
  request.result = chosen.empty() ? 0 : 1;
  // Every request is recorded, scripted or real, after the default extension has been applied to
  // the answer.
  kx::detail::RecordRequest(request, scripted.has_value());
  if (chosen.empty()) return FALSE;
  // When the path is too long, the buffer's first character carries the length needed with its
  // terminator, capped at 0xFFFF. A 300-character path against nMaxFile 260 leaves 301 there.
  if (chosen.size() >= dialog->nMaxFile) {
    lastDialogError = FNERR_BUFFERTOOSMALL;
    dialog->lpstrFile[0] = static_cast<wchar_t>(std::min<size_t>(chosen.size() + 1, 0xFFFF));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(chosen.begin(), chosen.end(), dialog->lpstrFile);
  dialog->lpstrFile[chosen.size()] = 0;
  // For "/home/a/b.txt", nFileOffset is 8 and nFileExtension is 10. A name with no dot, or with
  // dots only in its folders, puts nFileExtension at the string's length, which is its terminator.
  size_t slash = chosen.find_last_of(L"/\\");
  size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
  size_t dot = chosen.find_last_of(L'.');
  dialog->nFileOffset = static_cast<WORD>(nameStart);
  dialog->nFileExtension = static_cast<WORD>(dot == std::wstring::npos || dot < nameStart ? chosen.size() : dot + 1);
  return TRUE;
}

DWORD CommDlgExtendedError(void) { return lastDialogError; }

}  // extern "C"
