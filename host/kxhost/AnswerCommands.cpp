/*
 * Turns the words of an `answer` command into expectations queued on the scripted dialogs: one
 * file-dialog answer, one menu item id, or one message-box answer for each word after "answer".
 * Every message-box word is checked before any is queued, so one bad word queues nothing.
 */
#include "AnswerCommands.h"

#include "ScriptError.h"

#include <QFileInfo>
#include <QString>

namespace kxhost::app {

void QueueAnswers(kx::test::ScriptedDialogs& dialogs, const std::vector<std::string>& words) {
  using kx::test::DialogKind;
  if (words.size() < 2) throw ScriptError("usage: answer ok|yes|no|cancel ...|file PATH|file cancel|menu ID");
  if (words[1] == "file") {
    if (words.size() != 3) throw ScriptError("usage: answer file PATH|cancel");
    // Absolute, as a file dialog hands paths back.
    const std::wstring path = words[2] == "cancel"
                                  ? std::wstring()
                                  : QFileInfo(QString::fromStdString(words[2])).absoluteFilePath().toStdWString();
    // An empty path stands for cancelling the file dialog, as "answer file cancel" queues.
    dialogs.Expect({DialogKind::FileDialog, L"", L"", path});
    return;
  }
  if (words[1] == "menu") {
    if (words.size() != 3) throw ScriptError("usage: answer menu ID (0 dismisses the menu)");
    bool ok = false;
    const int id = QString::fromStdString(words[2]).toInt(&ok);
    // toInt clears ok on text such as "2x"; negative ids are refused too, while 0 passes and
    // dismisses the menu.
    if (!ok || id < 0) throw ScriptError("a menu answer is an item id (0 dismisses), not '" + words[2] + "'");
    dialogs.ExpectMenu(id);
    return;
  }
  std::vector<std::wstring> answers;
  for (size_t i = 1; i < words.size(); ++i) {
    // Upper-cased so "Yes" and "yes" both match, and the queued answer is always the upper-case
    // word, e.g. L"YES".
    const QString answer = QString::fromStdString(words[i]).toUpper();
    if (answer != "OK" && answer != "YES" && answer != "NO" && answer != "CANCEL")
      throw ScriptError("an answer is ok, yes, no or cancel, not '" + words[i] + "'");
    answers.push_back(answer.toStdWString());
  }
  for (const std::wstring& answer : answers) dialogs.Expect({DialogKind::MessageBox, L"", L"", answer});
}

}  // namespace kxhost::app
