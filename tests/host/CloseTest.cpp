// Closing a document with unsaved changes asks as the real host does, so
// nothing is lost silently: Yes saves, No discards, Cancel keeps it open.
#include "HostTestSupport.h"

#include <kxhost/KxHost.h>
#include <kxplatform/ScriptedDialogs.h>
#include <windows.h>

#include <QFile>

namespace {

using kx::test::ScriptedDialogs;

TEST(Close, DirtyFollowsChangesOpenAndSave) {
  standin::Host host;
  QTemporaryDir dir;
  kxhost::Document doc = host.openJson(hosttest::CardFixture());
  EXPECT_EQ(doc.Dirty(), VARIANT_FALSE);
  doc.byLabel("a").Move(1, 0);
  EXPECT_EQ(doc.Dirty(), VARIANT_TRUE);
  kxhost::SaveOptions options = host.application().CreateSaveOptions();
  options.SetOption(1, 1795);
  doc.SaveAs(dir.filePath("card.cdr").toStdWString(), options);
  EXPECT_EQ(doc.Dirty(), VARIANT_FALSE);
  ScriptedDialogs dialogs;
  doc.Close();  // nothing to ask
  EXPECT_TRUE(dialogs.Requests().empty());
  EXPECT_FALSE(host.isOpen(doc));
}

TEST(Close, UnsavedChangesAreAskedAbout) {
  struct Row {
    const char* what;
    bool saved;  // the document has a file
    int answer;
    const char* fileAnswer;  // for a document without a file
    bool closed;
    bool written;
  };
  const Row rows[] = {
      {"cancel keeps it open", true, IDCANCEL, nullptr, false, false},
      {"no discards the changes", true, IDNO, nullptr, true, false},
      {"yes saves to its file", true, IDYES, nullptr, true, true},
      {"yes asks a never-saved document for its file", false, IDYES, "new.cdr", true, true},
      {"a cancelled file dialog keeps it open", false, IDYES, "", false, false},
  };
  for (const Row& row : rows) {
    standin::Host host;
    QTemporaryDir dir;
    const QString file = dir.filePath(row.saved ? "card.cdr" : "new.cdr");
    kxhost::Document doc = host.openJson(hosttest::CardFixture());
    if (row.saved) {
      kxhost::SaveOptions options = host.application().CreateSaveOptions();
      options.SetOption(1, 1795);
      doc.SaveAs(file.toStdWString(), options);
    }
    QFile::remove(file);
    doc.byLabel("a").Move(1, 0);
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox(L"CorelDRAW", L"的更改?", row.answer);
    if (row.fileAnswer)
      dialogs.ExpectFileDialog(L"另存为", *row.fileAnswer ? dir.filePath(row.fileAnswer).toStdWString() : L"");
    doc.Close();
    EXPECT_EQ(!host.isOpen(doc), row.closed) << row.what;
    EXPECT_EQ(QFile::exists(file), row.written) << row.what;
    EXPECT_TRUE(dialogs.Failures().empty()) << row.what;
    EXPECT_EQ(dialogs.PendingExpectations(), 0u) << row.what;
    if (!row.closed) {
      EXPECT_EQ(doc.Dirty(), VARIANT_TRUE) << row.what;
    }
  }
}

}  // namespace
