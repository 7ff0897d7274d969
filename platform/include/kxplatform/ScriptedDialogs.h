#pragma once
// Scripted answers for modal UI: message boxes (MessageBoxW/A and Qt's
// QMessageBox), file and folder dialogs (QFileDialog) and popup menus
// (TrackPopupMenu).
//
// While a ScriptedDialogs object lives, nothing modal waits for a person:
// each request is recorded and answered from the queue of expectations, in
// order. A request that does not match the next expectation (or comes when
// the queue is empty) is answered with the safe default (No, Cancel or OK;
// a cancelled file dialog; a dismissed menu) and recorded as a failure, so
// the test fails instead of hanging.
//
// Whole-program runs use the environment instead: KX_MSGBOX_SCRIPT names a
// file of expectations, one a line, "answer|caption|text" (caption and text
// are substrings to look for, empty matches anything; "#" starts a comment),
// and KX_MSGBOX_LOG names a file that receives one line per request:
// "kind<TAB>caption<TAB>text<TAB>answer" with "<TAB>UNEXPECTED" appended to
// a request that no expectation answered.
//
// Answers: message boxes take OK, CANCEL, YES, NO, ABORT, RETRY, IGNORE or
// the numeric ID; file dialogs take the chosen path (empty: cancel); menus
// take the item id (0: dismissed) or the item's text.
#include <functional>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace kx::test {

enum class DialogKind { MessageBox, FileDialog, Menu };

struct DialogExpectation {
  DialogKind kind = DialogKind::MessageBox;
  std::wstring caption;  // substring of the caption; empty matches any
  std::wstring text;     // substring of the text; empty matches any
  std::wstring answer;
};

struct DialogRequest {
  DialogKind kind = DialogKind::MessageBox;
  std::wstring caption;
  std::wstring text;      // message; file dialog: its start path; menu: items, one a line
  unsigned flags = 0;     // MB_* of a message box, TPM_* of a menu
  std::wstring answer;    // what was answered, as text
  int result = 0;         // ID* of a message box, item id of a menu, 1/0 for a file dialog
  bool expected = false;  // false: answered with the safe default
};

class KX_PLATFORM_API ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void ExpectMessageBox(const std::wstring& caption, const std::wstring& text, int answer);
  void ExpectFileDialog(const std::wstring& caption, const std::wstring& chosenPath);
  void ExpectMenu(int itemId);
  void Expect(const DialogExpectation& expectation);

  std::vector<DialogRequest> Requests() const;
  // Unexpected requests, and the watchdog's reports.
  std::vector<std::wstring> Failures() const;
  // Expectations not used yet.
  size_t PendingExpectations() const;
  // Called for every failure as it happens (on the requesting thread; the
  // watchdog's report comes from its own thread), e.g. to hand it to the
  // test framework.
  void OnFailure(std::function<void(const std::wstring&)> handler);
};

}  // namespace kx::test
