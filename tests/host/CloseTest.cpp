// Closing a document with unsaved changes asks as the real host does, so
// nothing is lost silently: Yes saves, No discards, Cancel keeps it open.
#include "HostTestSupport.h"

#include <kxhost/KxHost.h>
#include <kxplatform/ScriptedDialogs.h>
#include <windows.h>

#include <QFile>

#include <string>
#include <vector>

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

namespace {

// A document without a name of its own: the opening name shows.
const char kUnnamed[] = R"({"format":"kx-standin-document","version":1,"pages":[{"size":[100,100],"layers":[
  {"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[{"label":"a","type":1,"box":[0,0,10,10]}]}]}]})";

// Whoever closes a document (its own Close, or a session's discard), the
// closing events fire once while it is still open, and the document that
// becomes active is announced; a close that is called off fires nothing.
TEST(Close, EveryCloseFiresItsEventsOnceWhileTheDocumentIsOpen) {
  standin::Host host;
  std::vector<std::wstring> events;
  bool throwOnClosing = false;
  host.onDocumentClose(
      [&](const kxhost::Document& closing) {
        events.push_back(L"close " + closing.Name() + (host.isOpen(closing) ? L"" : L" (gone)"));
        if (throwOnClosing) throw kx::HostError(E_FAIL);
      },
      [&](const kxhost::Document& next) { events.push_back(L"activate " + next.Name()); });
  kxhost::Document a = host.openJson(kUnnamed, L"a.cdr");
  kxhost::Document b = host.openJson(kUnnamed, L"b.cdr");
  kxhost::Document c = host.openJson(kUnnamed, L"c.cdr");

  b.Close();  // not the active one: nothing else becomes active
  EXPECT_EQ(events, std::vector<std::wstring>{L"close b.cdr"});

  events.clear();
  c.byLabel("a").Move(1, 0);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox(L"CorelDRAW", L"的更改?", IDCANCEL);
    c.Close();
  }
  EXPECT_TRUE(events.empty()) << "kept open: nothing to tell";
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox(L"CorelDRAW", L"的更改?", IDNO);
    c.Close();
  }
  EXPECT_EQ(events, (std::vector<std::wstring>{L"close c.cdr", L"activate a.cdr"}));

  // A session's end discards; a handler that throws does not keep it open.
  events.clear();
  throwOnClosing = true;
  host.discard(a);
  EXPECT_EQ(events, std::vector<std::wstring>{L"close a.cdr"});
  EXPECT_FALSE(host.isOpen(a));
}

}  // namespace
