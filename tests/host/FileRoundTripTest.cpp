// What the host saves opens again: limits the reader and the writer share,
// the read-back before a save replaces a file, and what a save keeps of the
// file it replaces (permissions, symbolic links) or says when it cannot.
#include "HostTestSupport.h"
#include "KxChildProcess.h"

#include <QTemporaryDir>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace hosttest;

namespace {

// Builds a one-page document: the shapes text goes into the second layer, after a guides layer, so
// tests reach it as Layers().Item(2); size replaces the page size array, and extra is pasted
// straight after the version field, so it must start with a comma, as in `, "nextId": 5`.
std::string PageOf(const std::string& shapes, const std::string& size = "[300, 300]", const std::string& extra = "") {
  return R"({"format": "kx-standin-document", "version": 1)" + extra + R"(, "pages": [{"size": )" + size +
         R"(, "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)" + shapes + "]}]}]}";
}

// The grouping test starts its rectangle at level 1 and groups it 499 times to reach this depth,
// then expects one more group to be refused.
constexpr int kNestingLimit = 500;  // shape levels a document file may hold

// Masks with 07777 so only the permission, set-id and sticky bits remain and the result compares
// directly with values like 0600. stat follows links, and if it fails the zeroed struct gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Each case must fail to open with E_FAIL, and its description must name both the file and the
// JSON place of the bad value; 45720.5 is just past the largest accepted side of 45720.
TEST(FileRoundTrip, LimitsAreRefusedAtOpenNamingFileAndPlace) {
  const struct {
    const char* what;
    std::string text;
    std::wstring place;
  } cases[] = {
      {"id past the last", PageOf(R"({"id": 2000000000, "type": 1, "box": [0, 0, 1, 1]})"),
       L"pages[0].layers[1].shapes[0].id"},
      {"next id past the last", PageOf("", "[300, 300]", R"(, "nextId": 2000000001)"), L"nextId"},
      {"page side past the largest", PageOf("", "[45720.5, 10]"), L"pages[0].size"},
      {"page of 1e308 mm", PageOf("", "[1e308, 1e308]"), L"pages[0].size"},
      // Nested past what the JSON reader takes: a host error, not an escaping exception.
      {"nesting", std::string(5000, '[') + std::string(5000, ']'), L"deep.cdr"},
  };
  QTemporaryDir dir;
  standin::Host host;
  // Every case reuses deep.cdr, so each write replaces the previous case's file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.filePath("deep.cdr").toStdString();
    // Text starting with '[' is the nesting case: it is wrapped as the value of "format", making
    // the file an object 5000 arrays deep, and its place is only the file name.
    WriteFile(path, c.text.front() == '[' ? "{\"format\": " + c.text + "}" : c.text);
    std::wstring description;
    EXPECT_EQ(ErrorOf([&] { host.openFile(path); }, &description), E_FAIL);
    EXPECT_NE(description.find(L"deep.cdr"), std::wstring::npos) << QString::fromStdWString(description).toStdString();
    EXPECT_NE(description.find(c.place), std::wstring::npos) << QString::fromStdWString(description).toStdString();
  }
  // At the limits the file opens.
  EXPECT_NO_THROW(host.openJson(PageOf(R"({"id": 1999999990, "type": 1, "box": [0, 0, 1, 1]})", "[45720, 45720]")));
}

// Starting at id 1999999900 leaves fewer than 100 ids below 1999999999, so the loop, capped at
// 200, must stop on a refused call well before its cap.
TEST(FileRoundTrip, TheLastIdEndsNewShapesAndTheSaveStillOpens) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(PageOf(R"({"id": 1999999900, "type": 1, "box": [0, 0, 1, 1]})"));
  auto layer = doc.ActivePage().Layers().Item(2);
  int made = 0;
  while (made < 200 && ErrorOf([&] { layer.CreateRectangle(0, 0, 10, 10); }) == S_OK) ++made;
  EXPECT_GT(made, 0);
  EXPECT_LT(made, 100) << "ids end at 1999999999";
  // Taken after the ids run out, so the comparison below catches any partial change made by the
  // refused creation.
  const std::string before = standin::dumpCanonical(doc);
  std::wstring description;
  EXPECT_EQ(ErrorOf([&] { layer.CreateRectangle(0, 0, 10, 10); }, &description), E_FAIL);
  EXPECT_NE(description.find(L"1999999999"), std::wstring::npos);
  EXPECT_EQ(standin::dumpCanonical(doc), before) << "the failed call changed nothing";

  const std::string path = dir.filePath("last.cdr").toStdString();
  // Reopening the save shows the writer emits no id past what the reader accepts.
  doc.SaveAs(Wide(path), NativeSaveOptions(app));
  EXPECT_NO_THROW(host.openFile(path));
}

// Calls refuse the same sizes the reader refuses, but with E_INVALIDARG instead of E_FAIL; 45721
// is one past the limit and 1e308 far past it.
TEST(FileRoundTrip, PageSizesPastTheLargestAreRefusedByCalls) {
  standin::Host host;
  auto doc = host.openJson(PageOf(""));
  auto page = doc.ActivePage();
  EXPECT_EQ(ErrorOf([&] { page.SetSize(45721, 100); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { page.SetSize(100, 1e308); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { doc.AddPagesEx(1, 1e308, 1e308); }), E_INVALIDARG);
  // Exactly 45720 on both sides is accepted and reads back unchanged.
  EXPECT_EQ(ErrorOf([&] { page.SetSize(45720, 45720); }), S_OK);
  EXPECT_EQ(page.SizeWidth(), 45720);
}

TEST(FileRoundTrip, GroupingStopsAtTheDepthLimitAndSaveReadsTheFileBack) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(PageOf(R"({"label": "r", "type": 1, "box": [0, 0, 10, 10]})"));
  // groupOnce reassigns shape to the new group, so each round wraps the previous group and the
  // rectangle sinks one level deeper.
  kxhost::Shape shape = doc.ActivePage().Layers().Item(2).Shapes().Item(1);
  auto groupOnce = [&] {
    kxhost::ShapeRange range = app.CreateShapeRange();
    range.Add(shape);
    shape = range.Group();
  };
  // The rectangle starts at level 1; each group puts it one deeper.
  for (int i = 1; i < kNestingLimit; ++i) ASSERT_EQ(ErrorOf(groupOnce), S_OK) << i;
  // Snapshot at the deepest allowed level; the refused group must leave the document identical to
  // it.
  const std::string atLimit = standin::dumpCanonical(doc);
  std::wstring description;
  EXPECT_EQ(ErrorOf(groupOnce, &description), E_INVALIDARG);
  EXPECT_NE(description.find(L"deep"), std::wstring::npos);
  EXPECT_EQ(standin::dumpCanonical(doc), atLimit);
  // A document exactly at the depth limit saves and opens again.
  const std::string path = dir.filePath("deep.cdr").toStdString();
  doc.SaveAs(Wide(path), NativeSaveOptions(app));
  EXPECT_NO_THROW(host.openFile(path));

  // An imported symbol using the document's own symbol of the same name
  // stands for 50 x 2500 shapes, more than a file may hold: the read-back
  // refuses that save and the old file stays.
  auto fifty = [](const char* symbol) {
    // A JSON array of 50 type-23 entries, each naming the given symbol.
    std::string list;
    for (int i = 0; i < 50; ++i) list += std::string(i ? ", " : "") + R"({"type": 23, "symbol": ")" + symbol + "\"}";
    return "[" + list + "]";
  };
  const std::string rect = R"([{"type": 1, "box": [0, 0, 1, 1]}])";
  // In this document B holds 50 uses of C and C holds 50 uses of E, a single rectangle, so B alone
  // stands for 2500 shapes.
  auto symbols = host.openJson(PageOf(
      "", "[300, 300]", R"(, "symbols": {"B": )" + fifty("C") + R"(, "C": )" + fifty("E") + R"(, "E": )" + rect + "}"));
  const std::string imported = dir.filePath("imported.cdr").toStdString();
  // The imported file's own B is a single rectangle, so A looks small here until it is joined to
  // the document's B.
  WriteFile(imported, PageOf("", "[300, 300]", R"(, "symbols": {"A": )" + fifty("B") + R"(, "B": )" + rect + "}"));
  symbols.ActivePage()
      .Layers()
      .Item(2)
      .ImportEx(Wide(imported), kxhost::kNativeFormat, app.CreateImportOptions())
      .Finish();
  // Read before the refused save so the check after it can show the earlier deep.cdr is untouched.
  const std::string saved = ReadFile(path);
  EXPECT_EQ(ErrorOf([&] { symbols.SaveAs(Wide(path), NativeSaveOptions(app)); }, &description), E_FAIL);
  EXPECT_NE(description.find(L"would not open"), std::wstring::npos)
      << QString::fromStdWString(description).toStdString();
  EXPECT_EQ(ReadFile(path), saved);
  // The folder holds only deep.cdr and imported.cdr, so a count of 2 means the refused save left
  // nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 2)
      << "no temporary file left";
}

TEST(FileRoundTrip, SaveKeepsPermissionsAndWritesThroughLinks) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(CardFixture());
  const std::string privateFile = dir.filePath("private.cdr").toStdString();
  WriteFile(privateFile, "old");
  // The mode is set before saving, so a save that made a new file with default rights would fail
  // the check below.
  chmod(privateFile.c_str(), 0600);
  doc.SaveAs(Wide(privateFile), NativeSaveOptions(app));
  EXPECT_EQ(ModeOf(privateFile), 0600u);
  EXPECT_NE(ReadFile(privateFile), "old");

  fs::create_directory(dir.filePath("real").toStdString());
  const std::string target = dir.filePath("real/target.cdr").toStdString();
  WriteFile(target, "old");
  chmod(target.c_str(), 0640);
  const std::string link = dir.filePath("link.cdr").toStdString();
  // A relative link target is resolved from the link's folder, so it points into real/.
  fs::create_symlink("real/target.cdr", link);
  doc.SaveAs(Wide(link), NativeSaveOptions(app));
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_NO_THROW(host.openFile(target));
  // real/ holds only target.cdr afterwards, so the save left no extra file beside the file it
  // replaced.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.filePath("real").toStdString()), fs::directory_iterator()), 1);

  // A link to a file not there yet makes it.
  const std::string dangling = dir.filePath("new-link.cdr").toStdString();
  // The link's target does not exist yet; the save must create real/new.cdr through it and leave
  // the link in place.
  fs::create_symlink("real/new.cdr", dangling);
  doc.SaveAs(Wide(dangling), NativeSaveOptions(app));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_NO_THROW(host.openFile(dir.filePath("real/new.cdr").toStdString()));
}

// As Windows refuses to replace a read-only file, a file the user may not
// write stays as it was, whoever asks (the superuser too), and so does
// anything at the path that is no file.
TEST(FileRoundTrip, AFileTheUserMayNotWriteIsAccessDeniedAndStaysAsItWas) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(CardFixture());
  const std::string readOnly = dir.filePath("read-only.cdr").toStdString();
  WriteFile(readOnly, "old");
  // Read-only for every class of user, so a write by the owner is refused as well.
  chmod(readOnly.c_str(), 0444);
  const std::string link = dir.filePath("link.cdr").toStdString();
  fs::create_symlink("read-only.cdr", link);
  const std::string pipe = dir.filePath("pipe.cdr").toStdString();
  // A FIFO stands for anything at the path that is not a regular file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const struct {
    std::string path, reason;
  } cases[] = {
      {readOnly, "read-only"},
      {link, "read-only"},
      {pipe, "not a file"},
  };
  // Each case must give E_ACCESSDENIED with the path exactly as passed (the link's own path for
  // the link) followed by the reason text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::wstring description;
    EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(c.path), NativeSaveOptions(app)); }, &description), E_ACCESSDENIED);
    EXPECT_NE(description.find(Wide(c.path) + L": the file cannot be written: "), std::wstring::npos)
        << QString::fromStdWString(description).toStdString();
    EXPECT_NE(description.find(Wide(c.reason)), std::wstring::npos);
  }
  EXPECT_EQ(ReadFile(readOnly), "old");
  EXPECT_EQ(ModeOf(readOnly), 0444u);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_fifo(pipe));
  // Three entries means only read-only.cdr, link.cdr and pipe.cdr remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 3)
      << "no temporary file left";
  // The document came from JSON, and no refused save may give it a file name.
  EXPECT_EQ(doc.FullFileName(), L"") << "the document did not take the file";
}

// Another user's file in a folder anyone may write: the folder would let a
// rename replace it, the file's rights do not.
TEST(FileRoundTrip, AnotherUsersFileIsAccessDenied) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(CardFixture());
  // A world-writable folder would allow a rename over the file, so only the file's own 0644 rights
  // can stop the other user.
  chmod(dir.path().toLocal8Bit().constData(), 0777);
  const std::string theirs = dir.filePath("theirs.cdr").toStdString();
  WriteFile(theirs, "old");
  chmod(theirs.c_str(), 0644);
  // The lambda returns an empty message when every check holds, a skip when no other user can be
  // taken on, and otherwise a message describing what differed.
  const kxtest::KxChildOutcome outcome = kxtest::RunInChild([&]() -> std::string {
    if (!kxtest::BecomeAnotherUser()) return kxtest::SkipChild("no other user to become here");
    std::wstring description;
    const HRESULT hr = ErrorOf([&] { doc.SaveAs(Wide(theirs), NativeSaveOptions(app)); }, &description);
    if (hr != E_ACCESSDENIED) return "saving another user's file gave " + std::to_string(hr);
    if (description.find(L"theirs.cdr: the file cannot be written: Permission denied") == std::wstring::npos)
      return "the description is " + QString::fromStdWString(description).toStdString();
    return "";
  });
  // Skipping before the check keeps a machine without a second user from reporting a failure.
  if (outcome.skipped) GTEST_SKIP() << outcome.message;
  EXPECT_TRUE(outcome.passed) << outcome.message;
  // Checked in this process after the child ends: the file and the folder are as they were before.
  EXPECT_EQ(ReadFile(theirs), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

TEST(FileRoundTrip, AWriteCutShortSaysWhyAndKeepsTheOldFile) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(CardFixture());
  const std::string path = dir.filePath("card.cdr").toStdString();
  WriteFile(path, "old");
  // A file-size limit cuts the write short, as a full disk would.
  std::wstring description;
  // The save runs under a file-size limit of 200, which cuts the write short the way a full disk
  // would.
  const HRESULT hr = WithFileSizeLimit(
      200, [&] { doc.SaveAs(Wide(path), NativeSaveOptions(app)); }, &description);
  // The exact error code is fixed, and the line after it checks the message that code maps to.
  EXPECT_EQ(hr, static_cast<HRESULT>(0x800700DFL));
  EXPECT_EQ(kx::HostError(hr).ErrorMessage(), L"The file size exceeds the limit allowed and cannot be saved.");
  EXPECT_NE(description.find(L"card.cdr"), std::wstring::npos);
  // The old contents stay and the folder holds a single entry, so the cut-short write replaced
  // nothing and left no partial file.
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
  // This second code's message is checked directly, without a save, since no test here fills a
  // disk.
  EXPECT_EQ(kx::HostError(static_cast<HRESULT>(0x80070070L)).ErrorMessage(), L"There is not enough space on the disk.");
}

}  // namespace
