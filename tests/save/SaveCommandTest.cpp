// The save command with its PDF pre-check, the PDF file name, the export
// that never loses an old PDF, and the publish-PDF command.
#include "ActionTestSupport.h"
#include "SaveServicesDouble.h"
#include "SaveTestSupport.h"
#include "KxStandingFiles.h"

#include <IKxPagingCommand.h>
#include <save/KxSaveCommands.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxplatform/HeldFiles.h>
#include <kxplatform/ShellRecord.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Smart paging as the pre-check sees it: each call recorded; it succeeds by
// keeping only the frontmost piece of each page.
class SmartPagingDouble : public IKxPagingCommand {
 public:
  // When false, the call is counted and returns failure before any shape is deleted.
  bool succeed = true;
  int calls = 0;
  bool OnPagingCommand(bool named, bool smart) override {
    ++calls;
    // The pre-check is expected to ask for smart paging only, never named paging.
    EXPECT_FALSE(named);
    EXPECT_TRUE(smart);
    if (!succeed) return false;
    // It works on the application's active document, not on a document passed in.
    kxhost::Document document = KxContext()->application.ActiveDocument();
    for (LONG p = 1; p <= document.Pages().Count(); ++p) {
      // Layer 2 is the drawing layer that Pages() puts after the guides layer. Deleting item 2
      // until one shape is left keeps only item 1.
      kxhost::Shapes shapes = document.Pages().Item(p).Layers().Item(2).Shapes();
      while (shapes.Count() > 1) shapes.Item(2).Delete();
    }
    return true;
  }
};

// A4 pages; each string is one page's shapes.
std::string Pages(const std::vector<std::string>& pages, const std::string& masterGuides = "") {
  std::string json = R"({"format":"kx-standin-document","version":1,"master":{"size":[210,297],"layers":[)"
                     R"({"kind":"guides","name":"辅助线","shapes":[)" +
                     masterGuides + R"(]},{"kind":"desktop","name":"桌面"},{"kind":"grid","name":"网格"}]},"pages":[)";
  // A comma goes before every page except the first, so an empty vector gives "pages":[].
  for (size_t i = 0; i < pages.size(); ++i)
    json += std::string(i ? "," : "") +
            R"({"size":[210,297],"activeLayer":2,"layers":[{"kind":"guides","name":"辅助线"},)"
            R"({"name":"图层 1","shapes":[)" +
            pages[i] + "]}]}";
  return json + "]}";
}
// A rectangle exactly the A4 page size, the one piece a page may hold to pass the pre-check.
const std::string kSheet = Rect("sheet", 0, 0, 210, 297);
// This shape goes in the master guides layer through OpenSaved, where MasterGuides() counts it as
// 1.
const std::string kGuide = R"({"type":9,"guide":[5,0,90]})";

class SaveCommandTest : public ActionTest {
 protected:
  SaveCommandTest() {
    // The context's paging command is swapped for the double, and the destructor restores the
    // previous one so later tests see the original command.
    previousPaging_ = context->pagingCommand;
    context->pagingCommand = &paging;
    // Shell calls are cleared so each test counts only the calls it causes itself.
    kx::test::ClearShellCalls();
  }
  ~SaveCommandTest() override { context->pagingCommand = previousPaging_; }

  // Opens the pages and saves them as dir/name.
  void OpenSaved(const std::vector<std::string>& pages, const std::string& name = "card.cdr") {
    // One document at a time, so a closed one leaves none active.
    while (kxhost::Document open = host.application().ActiveDocument()) host.discard(open);
    Open(Pages(pages, kGuide));
    // Saving first gives the document a path on disk, which the PDF name is derived from. The
    // journal is then cleared so only the command under test shows up in it.
    SaveDocumentAs(host.application(), document, At(name), false);
    host.journal().clear();
  }
  // Resolves a name inside the fixture's temporary folder, which is removed with the fixture.
  std::string At(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
  bool Closed() const { return !host.application().ActiveDocument(); }
  // Publishing closes the document, and the host asks about its changes.
  void DiscardOnClose() { dialogs.ExpectMessageBox(L"CorelDRAW", L"的更改?", IDNO); }
  // Gives 1 after OpenSaved, and 0 while the pre-check's deletion of the master guides is still in
  // effect.
  long MasterGuides() const { return document.MasterPage().GuidesLayer().Shapes().Count(); }

  QTemporaryDir dir;
  SmartPagingDouble paging;
  SaveServicesDouble services;

 private:
  IKxPagingCommand* previousPaging_ = nullptr;
};

TEST_F(SaveCommandTest, PreCheckPassesPageSizedPiecesAndKeepsGuidelinesDeleted) {
  Open(Pages({kSheet + "," + kGuide, ""}, kGuide));
  // Page 1 holds the sheet plus a guide and page 2 is empty. After the check, page 1 keeps only
  // the sheet, no box was shown and no undo group is left open.
  EXPECT_TRUE(PdfPreCheck(*context, document));
  EXPECT_EQ(MasterGuides(), 0);
  EXPECT_EQ(document.Pages().Item(1).Shapes().Count(), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(host.openGroupDepth(document), 0);
}

TEST_F(SaveCommandTest, PreCheckFailuresAreUndone) {
  struct Row {
    const char* what;
    std::vector<std::string> pages;
    std::string box;
  };
  const Row rows[] = {
      {"second page's piece is not page-sized",
       {kSheet, Rect("small", 0, 0, 100, 50)},
       "警告|保存PDF失败, 发现页面大小与物件大小不一致."},
      {"nothing at all", {"", ""}, "警告|保存PDF失败, 文档中没有物件."},
  };
  for (const Row& row : rows) {
    Open(Pages(row.pages, kGuide));
    // The whole document dump is compared afterwards, so any change the failed check leaves
    // behind, such as deleted guides, is caught.
    const std::string before = Dump();
    const size_t boxes = Boxes().size();
    EXPECT_FALSE(PdfPreCheck(*context, document)) << row.what;
    // Each failure shows exactly one new box, and it must be the row's message.
    ASSERT_EQ(Boxes().size(), boxes + 1) << row.what;
    EXPECT_EQ(Boxes().back(), row.box) << row.what;
    EXPECT_EQ(Dump(), before) << row.what << ": the guidelines come back";
  }
}

TEST_F(SaveCommandTest, SeveralPiecesOfferSmartPagingAndScanAgain) {
  const std::string three = kSheet + "," + Rect("b", 0, 0, 10, 10) + "," + Rect("c", 20, 0, 30, 10);
  // Yes, and smart paging succeeds: the scan starts again and passes.
  Open(Pages({kSheet, three}));
  // Answering yes runs the double, which keeps only the first shape on each page. The scan then
  // runs again and passes, with calls at 1.
  dialogs.ExpectMessageBox(L"警告", L"是否执行\"智能分页\"?", IDYES);
  EXPECT_TRUE(PdfPreCheck(*context, document));
  EXPECT_EQ(paging.calls, 1);
  // No, or a failing smart paging: the check fails and is undone.
  for (int answer : {IDNO, IDYES}) {
    Open(Pages({three}, kGuide));
    paging.succeed = false;
    const std::string before = Dump();
    dialogs.ExpectMessageBox(L"警告", L"智能分页", answer);
    EXPECT_FALSE(PdfPreCheck(*context, document));
    EXPECT_EQ(Dump(), before);
  }
  EXPECT_EQ(paging.calls, 2);
  // Every expected dialog was used, with nothing unexpected and nothing left over.
  EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(SaveCommandTest, SaveFlow) {
  struct Row {
    const char* what;
    bool plain, upToDate;
    int saveAs, checkSave;
    bool outputPdf, closeBySave;
    std::vector<std::string> calls;
    const char* written;  // file written in the folder, or ""
    bool closed, guidesDeleted, opened;
  };
  // checkSave values as the row names use them: 4 means no contract, 1 means checked, 2 means
  // cancelled. saveAs 2 cancels the save-as dialog. outputPdf picks between chosen.pdf and
  // chosen.cdr.
  const Row rows[] = {
      {"plain, no contract: beside the document",
       true,
       true,
       1,
       4,
       false,
       false,
       {"ShowCheckSaveDialog"},
       "card.pdf",
       true,
       true,
       false},
      {"plain, checked: the contract's PDF, the result written, opened",
       true,
       true,
       1,
       1,
       false,
       false,
       {"ShowCheckSaveDialog", "GetPdfPath kept", "SaveCheckResult"},
       "order.pdf",
       true,
       true,
       true},
      {"plain, check cancelled", true, true, 1, 2, true, true, {"ShowCheckSaveDialog"}, "", false, true, false},
      {"not up to date", true, false, 1, 1, true, true, {"ShowCheckUpdateDialog"}, "", false, false, false},
      {"order user cancels the save-as dialog",
       false,
       true,
       2,
       1,
       true,
       true,
       {"ShowSaveAsDialog card.cdr"},
       "",
       false,
       false,
       false},
      {"order user, no contract, PDF kept open",
       false,
       true,
       1,
       4,
       true,
       false,
       {"ShowSaveAsDialog card.cdr", "ShowCheckSaveDialog"},
       "chosen.pdf",
       false,
       true,
       false},
      {"order user, no contract, native save and close, no pre-check",
       false,
       true,
       1,
       4,
       false,
       true,
       {"ShowSaveAsDialog card.cdr", "ShowCheckSaveDialog"},
       "chosen.cdr",
       true,
       false,
       false},
      {"order user, checked",
       false,
       true,
       1,
       1,
       true,
       false,
       {"ShowSaveAsDialog card.cdr", "ShowCheckSaveDialog", "GetPdfPath kept", "SaveCheckResult"},
       "order.pdf",
       true,
       true,
       true},
  };
  for (const Row& row : rows) {
    // Each row starts from a freshly saved card.cdr, and the services double is reset, which also
    // empties its call list.
    OpenSaved({kSheet});
    kx::test::ClearShellCalls();
    services = SaveServicesDouble();
    services.plain = row.plain;
    services.upToDate = row.upToDate;
    services.saveAsResult = row.saveAs;
    services.checkSaveResult = row.checkSave;
    services.options.isOutputPDF = row.outputPdf;
    services.options.isCloseBySave = row.closeBySave;
    services.pdfPath = At("order.pdf");
    services.saveFile = At(row.outputPdf ? "chosen.pdf" : "chosen.cdr");
    // The close prompt appears only when the command closes the document after writing a PDF. A
    // native save that closes, as in the chosen.cdr row, is not expected to ask.
    const bool asked = row.closed && std::string(row.written).find(".pdf") != std::string::npos;
    if (asked) DiscardOnClose();
    OnSaveCommand(*context, services);

    for (std::string& call : services.calls)
      if (call.rfind("SaveCheckResult ", 0) == 0) {
        EXPECT_EQ(call, "SaveCheckResult " + At("card.cdr")) << row.what;
        call = "SaveCheckResult";
      }
    EXPECT_EQ(services.calls, row.calls) << row.what;
    // Of the four possible outputs, only the row's written file may exist. An empty written means
    // none of them may exist.
    for (const char* name : {"card.pdf", "order.pdf", "chosen.pdf", "chosen.cdr"})
      EXPECT_EQ(fs::exists(At(name)), std::string(row.written) == name) << row.what << ": " << name;
    EXPECT_EQ(Closed(), row.closed) << row.what;
    // The master guides are only inspected while a document is still open.
    if (!Closed()) {
      EXPECT_EQ(MasterGuides() == 0, row.guidesDeleted) << row.what;
    }
    const auto shell = kx::test::ShellCalls();
    EXPECT_EQ(shell.size(), row.opened ? 1u : 0u) << row.what;
    if (row.opened && !shell.empty()) {
      EXPECT_EQ(shell[0].verb, L"open");
      EXPECT_EQ(Utf8(shell[0].file), At("order.pdf"));
    }
    // The outputs are removed so the next row's existence checks start clean.
    for (const char* name : {"card.pdf", "order.pdf", "chosen.pdf", "chosen.cdr"}) fs::remove(At(name));
  }
  EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(SaveCommandTest, PdfNameOfASavedDocumentCutsTheFileNamesExtensionOnly) {
  // The folder name has a dot and the document name has none. The PDF must become doc.pdf inside
  // v1.2, not lose the folder's ".2".
  fs::create_directory(At("v1.2"));
  Open(Pages({kSheet}));
  SaveDocumentAs(host.application(), document, At("v1.2") + "/doc", false);
  DiscardOnClose();
  AskPdfFileName(*context, KxPdfOptions());
  EXPECT_TRUE(fs::exists(At("v1.2") + "/doc.pdf"));
  EXPECT_TRUE(Closed());
}

TEST_F(SaveCommandTest, NeverSavedDocumentAsksForThePdfNameAndCancelUndoesThePreCheck) {
  // Opened straight from JSON and never saved, so there is no file path to derive the PDF name
  // from.
  document = host.openJson(Pages({kSheet}, kGuide), L"图形1");
  ASSERT_TRUE(PdfPreCheck(*context, document));
  // An empty file name answers the dialog as cancelled.
  dialogs.ExpectFileDialog(L"保存", L"");  // cancelled
  AskPdfFileName(*context, KxPdfOptions());
  // After the cancel, the master guide is back and the document stays open, so the pre-check was
  // undone.
  EXPECT_EQ(MasterGuides(), 1);
  EXPECT_FALSE(Closed());

  ASSERT_TRUE(PdfPreCheck(*context, document));
  dialogs.ExpectFileDialog(L"保存", QString::fromStdString(At("名片")).toStdWString());
  DiscardOnClose();
  AskPdfFileName(*context, KxPdfOptions());
  EXPECT_TRUE(fs::exists(At("名片.pdf")));
  EXPECT_TRUE(Closed());
  const auto requests = dialogs.Requests();
  // The first request is the cancelled file dialog. It suggests the document's name with ".pdf"
  // and asks before overwriting.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].text, L"图形1.pdf");
  EXPECT_EQ(requests[0].flags & OFN_OVERWRITEPROMPT, static_cast<unsigned>(OFN_OVERWRITEPROMPT));
  EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(SaveCommandTest, HeldOpenPdfIsNeitherReplacedNorLostAndNothingElseHappens) {
  OpenSaved({kSheet});
  WriteText(At("order.pdf"), "old");
  services.checkSaveResult = 1;
  services.pdfPath = At("order.pdf");
  {
    // The file is held open only inside this scope, that is, for the duration of the save command.
    kx::test::HeldOpenFile viewer(QString::fromStdString(At("order.pdf")).toStdWString());
    OnSaveCommand(*context, services);
  }
  // The box is the quoted question alone; the file and the reason are logged.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"警告|保存PDF失败, 请确认目标文件是否已经打开!"});
  EXPECT_TRUE(Logged("保存PDF失败: " + At("order.pdf") + ": another program holds it open")) << Log();
  EXPECT_EQ(Slurp(At("order.pdf")), "old");
  EXPECT_FALSE(Closed());
  // The calls stop after the PDF path is taken. SaveCheckResult is never reached and nothing is
  // opened in the shell.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"ShowCheckSaveDialog", "GetPdfPath kept"}));
  EXPECT_TRUE(kx::test::ShellCalls().empty());
}

TEST_F(SaveCommandTest, AFailedPublishKeepsTheOldPdfAndSetsNothingAside) {
  OpenSaved({kSheet});
  WriteText(At("card.pdf"), "old");
  // The first publish fails with E_ACCESSDENIED, and ExportPdf passes the HostError on to the
  // caller.
  host.faults().failOn("Document.PublishToPDF", 1, E_ACCESSDENIED);
  EXPECT_THROW(ExportPdf(host.application(), mainWindow, document, At("card.pdf"), KxPdfOptions(), true),
               kx::HostError);
  // The user is told, with the host's reason and the file (this error has
  // no description of its own).
  EXPECT_EQ(Boxes(), std::vector<std::string>{"警告|保存PDF失败: Access is denied.\n" + At("card.pdf")});
  EXPECT_EQ(Slurp(At("card.pdf")), "old");
  // Neither the old file nor a copy set aside under ".kxold" is left changed.
  EXPECT_FALSE(fs::exists(At("card.pdf.kxold")));
  EXPECT_FALSE(Closed());
  // A successful publish replaces it and leaves nothing aside.
  EXPECT_EQ(ExportPdf(host.application(), mainWindow, document, At("sub/card.pdf"), KxPdfOptions(), false), 1);
  DiscardOnClose();
  EXPECT_EQ(ExportPdf(host.application(), mainWindow, document, At("card.pdf"), KxPdfOptions(), true), 1);
  // The Creator field carries the creator name the PDF options set as option 3.
  EXPECT_EQ(PdfInfo(At("card.pdf"), "Creator"), "Tulvane");
  EXPECT_EQ(PdfInfo(At("sub/card.pdf"), "Pages"), "1");
  EXPECT_FALSE(fs::exists(At("card.pdf.kxold")));
}

// What stands at the PDF's path is judged before anything moves: what may
// not be replaced is refused with the reason and stays as it was; links are
// followed to what they name; nothing beside the PDF (an old set-aside name
// included) is touched.
TEST_F(SaveCommandTest, ThePdfsTargetIsJudgedBeforeAnythingMoves) {
  // kRefused expects 0 from ExportPdf, kPublished and kKept expect 1, and kHostFailure expects a
  // HostError, recorded as -2. kKept also requires that the file's identity is unchanged.
  enum Kind { kRefused, kPublished, kHostFailure, kKept };
  struct Row {
    const char* what;
    std::function<bool(const std::string&)> make;  // makes what stands at the path; false: skip
    Kind kind;
    const char* reason;  // the refusal's or the host's reason
  };
  // What stands at the path, the link's target beside it named real.pdf.
  const auto standing = [](kxtest::KxStanding what) {
    // Builds a maker that puts the chosen kind of entry at the path with "old" content. Links
    // point to real.pdf in the same folder.
    return [what](const std::string& p) {
      return kxtest::MakeStanding(what, p, (fs::path(p).parent_path() / "real.pdf").string(), "old");
    };
  };
  const Row rows[] = {
      {"read-only file", standing(kxtest::KxStanding::kReadOnlyFile), kRefused, "it is read-only"},
      {"named pipe", standing(kxtest::KxStanding::kNamedPipe), kRefused, "it is not a file"},
      {"folder", standing(kxtest::KxStanding::kFolder), kRefused, "it is not a file"},
      {"link to a read-only file", standing(kxtest::KxStanding::kLinkToReadOnlyFile), kRefused, "it is read-only"},
      {"a user's file and a link at the old set-aside name",
       [&](const std::string& p) {
         // card.pdf.kxold is a link to the user's own users.txt. The publish must leave both the
         // link and the file as they were.
         WriteText(p, "old");
         WriteText(fs::path(p).parent_path() / "users.txt", "the user's own");
         fs::create_symlink("users.txt", p + ".kxold");
         return true;
       },
       kPublished, ""},
      {"dangling link", standing(kxtest::KxStanding::kDanglingLink), kPublished, ""},
      {"full disk",
       [&](const std::string& p) {
         WriteText(p, "old");
         // The first publish fails with this code, and the box is expected to carry the row's
         // reason as the host's text.
         host.faults().failOn("Document.PublishToPDF", 1, static_cast<HRESULT>(0x80070070L));
         return true;
       },
       kHostFailure, "There is not enough space on the disk."},
      {"device node", standing(kxtest::KxStanding::kDevice), kRefused, "it is not a file"},
      {"another user's file", standing(kxtest::KxStanding::kOtherOwner), kKept, ""},
      {"a file of another group", standing(kxtest::KxStanding::kOtherGroup), kKept, ""},
      {"a file with an access entry", standing(kxtest::KxStanding::kAccessEntry), kKept, ""},
      {"a file with an extended attribute", standing(kxtest::KxStanding::kUserAttribute), kKept, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QTemporaryDir folder;
    const std::string path = folder.filePath("card.pdf").toStdString();
    // A maker returns false when its setup cannot be made here, and the row is then skipped with a
    // note.
    if (!row.make(path)) {
      std::printf("skipped: %s (needs the superuser)\n", row.what);
      continue;
    }
    OpenSaved({kSheet});
    const size_t boxesBefore = Boxes().size(), publishesBefore = host.publishes().size();
    // Only the boxes shown after this row started are returned, so boxes from earlier rows are
    // ignored.
    const auto newBoxes = [&] {
      const std::vector<std::string> all = Boxes();
      return std::vector<std::string>(all.begin() + static_cast<long>(boxesBefore), all.end());
    };
    // symlink_status does not follow links, so a link is compared as a link and not as its target.
    const fs::file_type before = fs::symlink_status(path).type();
    const std::string identity = kxtest::KxFileIdentity(path);
    const std::string real = folder.filePath("real.pdf").toStdString();
    // The close prompt is expected only where the publish succeeds and closes the document.
    if (row.kind == kPublished || row.kind == kKept) DiscardOnClose();
    // -1 marks that no result was set. Catching HostError turns the host failure case into -2.
    int result = -1;
    try {
      result = ExportPdf(host.application(), mainWindow, document, path, KxPdfOptions(), true);
    } catch (const kx::HostError&) {
      result = -2;
    }
    EXPECT_EQ(fs::symlink_status(path).type(), before) << "what stands at the path stays what it is";
    // In every case, no ".kxnew" entry may remain in the folder.
    for (const auto& entry : fs::directory_iterator(folder.path().toStdString()))
      EXPECT_EQ(entry.path().string().find(".kxnew"), std::string::npos) << "no temporary file left";
    switch (row.kind) {
      case kRefused:
        EXPECT_EQ(result, 0);
        EXPECT_EQ(newBoxes(), std::vector<std::string>{"警告|保存PDF失败, 请确认目标文件是否已经打开!"}) << row.reason;
        EXPECT_FALSE(Closed());
        if (fs::is_regular_file(path)) {
          EXPECT_EQ(Slurp(path), "old");
          // A refused read-only file keeps its content and its 0444 permissions.
          EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0444));
        }
        if (fs::is_directory(path)) {
          EXPECT_EQ(Slurp(path + "/inside"), "kept");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".kxold")));
        if (fs::exists(real)) {
          EXPECT_EQ(Slurp(real), "old");
        }
        // The host's publish count must not grow, so the refusal happened before publishing.
        EXPECT_EQ(host.publishes().size(), publishesBefore) << "refused before publishing";
        break;
      case kPublished:
        EXPECT_EQ(result, 1);
        for (const std::string& box : newBoxes()) EXPECT_EQ(box.find("保存PDF失败"), std::string::npos) << box;
        EXPECT_EQ(PdfInfo(path, "Pages"), "1");
        // users.txt exists only in the row that made it. In the dangling-link row, the link's
        // target real.pdf is created instead.
        if (fs::exists(folder.filePath("users.txt").toStdString())) {
          EXPECT_EQ(Slurp(folder.filePath("users.txt").toStdString()), "the user's own");
          EXPECT_TRUE(fs::is_symlink(path + ".kxold"));
        } else {
          EXPECT_TRUE(fs::is_regular_file(real)) << "the link's target is made";
        }
        break;
      case kKept:
        // Published over the old file, which keeps who may read and write it.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(PdfInfo(path, "Pages"), "1");
        // The same identity means the old file was written over in place rather than replaced by a
        // new file.
        EXPECT_EQ(kxtest::KxFileIdentity(path), identity);
        break;
      case kHostFailure:
        EXPECT_EQ(result, -2);
        EXPECT_EQ(newBoxes(), std::vector<std::string>{std::string("警告|保存PDF失败: ") + row.reason + "\n" + path});
        EXPECT_EQ(Slurp(path), "old");
        EXPECT_FALSE(Closed());
        break;
    }
    // The injected fault is cleared so it cannot fail a later row.
    host.faults().reset();
  }
}

// A narrow name that is not text of the system's code page is refused with
// its reason; nothing is written under the name its odd bytes would turn
// into (which may be another document).
TEST_F(SaveCommandTest, ANameThatDoesNotConvertWithoutLossIsRefused) {
  OpenSaved({kSheet});
  // Put together as bytes: a QString would already have replaced the odd one.
  const std::string folder = dir.path().toStdString();
  // The lone "\xe9" byte makes the name fail to convert. substitute is the name that byte would
  // turn into after replacement, and it holds another document that must stay untouched.
  const std::string odd = folder + "/caf\xe9.cdr";
  const std::string substitute = At("caf\xef\xbf\xbd.cdr");
  WriteText(substitute, "another document");
  try {
    SaveDocumentAs(host.application(), document, odd, false);
    ADD_FAILURE() << "saved under a name that does not convert";
  } catch (const kx::HostError& error) {
    // Saving must throw with this error code and a description saying the name does not convert.
    EXPECT_EQ(error.Error(), static_cast<HRESULT>(0x80070459L));
    EXPECT_NE(error.Description().find(L"its name does not convert"), std::wstring::npos);
  }

  const size_t boxes = Boxes().size();
  // A PDF under a name that does not convert returns 0 and shows exactly one new box starting with
  // the save-failure text.
  EXPECT_EQ(ExportPdf(host.application(), mainWindow, document, folder + "/caf\xe9.pdf", KxPdfOptions(), false), 0);
  ASSERT_EQ(Boxes().size(), boxes + 1);
  EXPECT_EQ(Boxes().back().rfind("警告|保存PDF失败", 0), 0u) << Boxes().back();
  EXPECT_EQ(Slurp(substitute), "another document");
  // The only entry starting with "caf" may be the substitute, so nothing was created under another
  // name.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("caf", 0) == 0) {
      EXPECT_EQ(entry.path().string(), substitute) << "nothing made under another name";
    }
}

TEST_F(SaveCommandTest, PublishCommandComparesPieceSizesRoundedToOneDecimal) {
  struct Row {
    double second;
    bool published;
  };
  // 100.04 and 100.01 both round to 100.0, so the command publishes. 100.06 rounds to 100.1, so
  // the sizes differ and one box is shown instead.
  for (const Row row : {Row{100.01, true}, Row{100.06, false}}) {
    OpenSaved({Rect("a", 0, 0, 100.04, 50), Rect("b", 0, 0, row.second, 50)});
    if (row.published) DiscardOnClose();
    const size_t boxes = Boxes().size();
    OnPublishPdfCommand(*context, services);
    EXPECT_EQ(fs::exists(At("card.pdf")), row.published) << row.second;
    EXPECT_EQ(Closed(), row.published) << row.second;
    if (!row.published) {
      ASSERT_EQ(Boxes().size(), boxes + 1);
      EXPECT_EQ(Boxes().back(), "警告|发现物件尺寸不一致, 请修正不一致的物件尺寸后, 再使用发布PDF.");
    }
    // The PDF path is asked for once, in "read" mode, and only when the document is published.
    EXPECT_EQ(services.calls, std::vector<std::string>(row.published ? 1 : 0, "GetPdfPath read")) << row.second;
    services.calls.clear();
    fs::remove(At("card.pdf"));
  }
  // A document never saved is not published.
  document = host.openJson(Pages({kSheet}), L"图形2");
  // A document with no saved path makes no services call at all.
  OnPublishPdfCommand(*context, services);
  EXPECT_TRUE(services.calls.empty());
}

}  // namespace
