// Checks on every call, fault injection, the journal, references and the frame.
#include "HostTestSupport.h"

#include <kxplatform/ScriptedDialogs.h>
#include <windows.h>

#include <algorithm>

using namespace hosttest;

// A default-constructed Shape holds no object, so its first call is refused with E_POINTER, and
// the error carries the Shape interface id. The test then checks, in order, a deleted shape, the
// counting of an installed fault, and calls on a closed document.
TEST(Calls, NullHandlesAndStaleReferencesAreRefusedInOrder) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  kxhost::Shape none;
  // caught starts as S_OK, so if Move throws nothing the E_POINTER expectation fails instead of
  // passing.
  kx::HostError caught(S_OK);
  try {
    none.Move(1, 1);
  } catch (const kx::HostError& e) {
    caught = e;
  }
  EXPECT_EQ(caught.Error(), E_POINTER);
  EXPECT_TRUE(caught.Iid() == kxhost::iid::Shape);
  auto a = doc.byLabel("a");
  host.faults().failOn("Shape.Move", 1);
  // Deleting "a" makes the handle held in a stale, while the fault rule for Shape.Move is still
  // waiting for its first counted call.
  a.Delete();
  EXPECT_EQ(ErrorOf([&] { a.Move(1, 1); }), E_FAIL);                   // stale before the fault is counted
  EXPECT_EQ(ErrorOf([&] { doc.byLabel("txt").Move(1, 1); }), E_FAIL);  // the first counted call fails
  // The rule was installed without the repeat flag, so it is spent after one failure and this Move
  // on txt goes through.
  doc.byLabel("txt").Move(1, 1);
  kx::test::ScriptedDialogs dialogs;  // the host asks about the unsaved changes
  // The earlier Move left the document dirty, so Close asks about unsaved changes, and answering
  // IDNO closes it without saving.
  dialogs.ExpectMessageBox(L"CorelDRAW", L"的更改?", IDNO);
  doc.Close();
  // Once closed, the document handle is stale: its calls fail with E_FAIL and the application has
  // no active document.
  EXPECT_EQ(ErrorOf([&] { doc.Pages(); }), E_FAIL);
  EXPECT_FALSE(host.application().ActiveDocument());
}

// Each case installs an E_ACCESSDENIED fault on one named operation. The call must report that
// code, leave the canonical dump and undo depth unchanged, and leave exactly one journal entry
// that records the failure. Names ending in "=" are property setters.
TEST(Calls, AnInjectedFaultFailsTheCallAndChangesNothing) {
  struct Case {
    const char* operation;
    std::function<void(const kxhost::Document&)> call;
  };
  const Case cases[] = {
      {"Shape.ConvertToBitmapEx",
       [](const kxhost::Document& d) { d.byLabel("a").ConvertToBitmapEx(4, 0, 0, 300, 0, 0, 0, 0); }},
      {"ShapeRange.Group", [](const kxhost::Document& d) { d.ActivePage().Shapes().All().Group(); }},
      {"Document.AddPages", [](const kxhost::Document& d) { d.AddPages(2); }},
      {"Layer.Printable=", [](const kxhost::Document& d) { d.ActivePage().GridLayer().SetPrintable(0); }},
      {"Document.Unit=", [](const kxhost::Document& d) { d.SetUnit(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    standin::Host host;
    auto doc = host.openJson(CardFixture());
    // The dump is taken before the fault is installed, so any partial change made by the failing
    // call shows as a difference.
    std::string before = standin::dumpCanonical(doc);
    host.faults().failOn(c.operation, 1, E_ACCESSDENIED);
    EXPECT_EQ(ErrorOf([&] { c.call(doc); }), E_ACCESSDENIED);
    EXPECT_EQ(standin::dumpCanonical(doc), before);
    EXPECT_EQ(host.undoDepth(doc), 0);
    auto entries = host.journal().byName(c.operation);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, E_ACCESSDENIED);
    // After reset the same call must change the dump, which proves that each case exercises a real
    // mutation.
    host.faults().reset();
    c.call(doc);  // works once the rule is gone
    EXPECT_NE(standin::dumpCanonical(doc), before);
  }
}

// Counting starts at installation, so the Move before failOn does not count. With count 2 and the
// repeat flag, the first Move afterwards passes and the second and third both fail. Only two moves
// of 1 succeed, so LeftX ends at 2 from a start of 0.
TEST(Calls, FaultRulesCountFromInstallationAndCanRepeat) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a");
  a.Move(1, 0);
  host.faults().failOn("Shape.Move", 2, E_FAIL, true);
  a.Move(1, 0);
  EXPECT_EQ(ErrorOf([&] { a.Move(1, 0); }), E_FAIL);
  EXPECT_EQ(ErrorOf([&] { a.Move(1, 0); }), E_FAIL);
  EXPECT_DOUBLE_EQ(a.LeftX(), 2);
}

// With journalMutationsOnly, the LeftX read is dropped and only the two setters are journaled.
// Each entry holds the setter's name with a trailing "=", the target's StaticID, and its arguments
// as text, so SetLeftX(4) is recorded as "4".
TEST(Calls, JournalNamesOperationsAndCanKeepOnlyMutations) {
  standin::HostConfig config;
  config.journalMutationsOnly = true;
  standin::Host host(config);
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a");
  a.LeftX();
  a.SetLeftX(4);
  doc.ActivePage().GuidesLayer().SetPrintable(0);
  auto entries = host.journal().entries();
  ASSERT_GE(entries.size(), 2u);
  // A single "Shape." entry shows that the getter call left no trace.
  EXPECT_EQ(host.journal().byPrefix("Shape.").size(), 1u);
  EXPECT_EQ(host.journal().byName("Shape.LeftX=").at(0).objectId, a.StaticID());
  EXPECT_EQ(host.journal().byName("Shape.LeftX=").at(0).arguments, L"4");
  EXPECT_EQ(host.journal().count("Layer.Printable="), 1);
  host.journal().clear();
  EXPECT_TRUE(host.journal().entries().empty());
}

// base is taken before a is looked up, so the one handle that outlives the inner scope accounts
// for base + 1.
TEST(Calls, OutstandingReferencesCountLiveHandles) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  long base = host.totalRefs();
  auto a = doc.byLabel("a");
  EXPECT_EQ(host.outstandingRefs(a), 1);
  {
    auto again = doc.byLabel("a");
    // Each byLabel lookup and each handOver adds a live handle to the same object, so together
    // with a there are three. All of them are released when the scope ends.
    auto handed = host.handOver(a);
    EXPECT_EQ(host.outstandingRefs(a), 3);
    EXPECT_TRUE(handed.sameObject(again));
  }
  EXPECT_EQ(host.outstandingRefs(a), 1);
  EXPECT_EQ(host.totalRefs(), base + 1);
}

// base is counted while a is held. The copy adds one reference, and Detach moves it into raw and
// empties copy, so the count stays at 2 while raw travels.
TEST(Calls, RawReferencesDetachAndAdoptWithoutLeaks) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a");
  long base = host.totalRefs();
  // Handing over: a copy detached keeps its reference while it travels.
  kxhost::Shape copy = a;
  kxhost::detail::RefNode* raw = copy.Detach();
  EXPECT_FALSE(copy);
  EXPECT_EQ(host.outstandingRefs(a), 2);
  {
    // FromRaw adopts the reference raw already carries. When adopted goes out of scope it releases
    // that reference, which returns the count to 1 and the total to base.
    auto adopted = kxhost::Object::FromRaw<kxhost::Shape>(raw);
    EXPECT_TRUE(adopted.sameObject(a));
    EXPECT_EQ(host.outstandingRefs(a), 2);  // adopting adds none
    EXPECT_EQ(adopted.StaticID(), a.StaticID());
  }
  EXPECT_EQ(host.outstandingRefs(a), 1);
  EXPECT_EQ(host.totalRefs(), base);
  // A null raw node adopts into a null handle.
  kxhost::Document none(nullptr, kxhost::adoptRef);
  EXPECT_EQ(ErrorOf([&] { none.Name(); }), E_POINTER);
}

// HostConfig seeds the version, the main window handle, the workspaces and the command bars that
// the application then reports back. The "Kx Sizes" bar starts with one control.
TEST(Calls, FrameRecordsAndCounters) {
  standin::HostConfig config;
  config.versionMajor = 14;
  config.mainWindowHandle = -5;
  config.workspaces = {{L"Default", true}, {L"Kx", false}};
  config.commandBars = {{L"Kx Sizes", true, {{L"Size1", L"", L""}}}};
  standin::Host host(config);
  auto app = host.application();
  EXPECT_EQ(app.VersionMajor(), 14);
  EXPECT_EQ(app.MainWindow().Handle(), -5);
  app.Workspaces().Item(L"Kx").Activate();
  EXPECT_EQ(host.activeWorkspace(), L"Kx");
  // Item on an unknown name returns a null handle without throwing. Only a call made on that null
  // handle fails with E_POINTER.
  EXPECT_FALSE(app.Workspaces().Item(L"None"));
  EXPECT_EQ(ErrorOf([&] { app.CommandBars().Item(L"None").Visible(); }), E_POINTER);
  auto controls = app.CommandBars().Item(L"Kx Sizes").Controls();
  // The added button joins the configured control, so Count is 2 and the button is reached as
  // Item(2). Position 4 on a bar of two controls is refused with DISP_E_BADINDEX.
  auto button = controls.AddCustomButton(L"{D0E2324B-4DFD-419B-A216-980EC6480334}", L"Size2", 2);
  EXPECT_EQ(controls.Count(), 2);
  button.SetCaption(L"A4");
  EXPECT_EQ(controls.Item(2).Caption(), L"A4");
  EXPECT_EQ(ErrorOf([&] { controls.AddCustomButton(L"{}", L"x", 4); }), DISP_E_BADINDEX);
  app.CommandBars().Item(L"Kx Sizes").NoArgCall();  // counted per bar
  EXPECT_EQ(host.counters().commandBarCallsByBar.at(L"Kx Sizes"), 1);
  EXPECT_EQ(host.journal().byName("CommandBar.NoArgCall").at(0).arguments, L"\"Kx Sizes\"");
  // The docker is shown by a lower-case id and queried by an upper-case one, so docker ids compare
  // without regard to case.
  app.FrameWork().ShowDocker(L"{d0e2324b-4dfd-419b-a216-980ec6480334}");
  EXPECT_EQ(app.FrameWork().IsDockerVisible(L"{D0E2324B-4DFD-419B-A216-980EC6480334}"), VARIANT_TRUE);
  // Both adds use the first argument "Size1", and only the second survives, so a later add
  // replaces the earlier one. Removing a command that was never added raises no error.
  app.AddPluginCommand(L"Size1", L"A4", L"210 x 297");
  app.AddPluginCommand(L"Size1", L"A5", L"");
  app.RemovePluginCommand(L"Size6");  // never added: accepted
  ASSERT_EQ(host.pluginCommands().size(), 1u);
  EXPECT_EQ(host.pluginCommands()[0].caption, L"A5");
  app.SetOptimization(VARIANT_TRUE);
  app.SetOptimization(VARIANT_FALSE);
  EXPECT_EQ(host.counters().optimizationOnSets, 1);
  EXPECT_EQ(host.counters().optimizationOffSets, 1);
  // This host opened no document, so the application has neither an active document nor an active
  // window.
  EXPECT_FALSE(app.ActiveDocument());
  EXPECT_FALSE(app.ActiveWindow());
}

// PDFSettings returns the same object on every call, and an option that was never set reads as
// empty. Each option keeps a fixed kind: option 3 refuses an integer and option 6 refuses text.
// Option 57 is refused with E_INVALIDARG.
TEST(Calls, PdfOptionsKeepTheirKindAndPersist) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto pdf = doc.PDFSettings();
  EXPECT_TRUE(pdf.sameObject(doc.PDFSettings()));
  EXPECT_TRUE(pdf.Option(2).isEmpty());
  pdf.SetOption(2, L"1-3");
  pdf.SetOption(33, 5);
  EXPECT_EQ(ErrorOf([&] { pdf.SetOption(3, 7); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(ErrorOf([&] { pdf.SetOption(6, L"x"); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(ErrorOf([&] { pdf.SetOption(57, 1); }), E_INVALIDARG);
  EXPECT_EQ(doc.PDFSettings().Option(2).text(), L"1-3");
  EXPECT_EQ(doc.PDFSettings().Option(33).toInteger(), 5);
  // The journal count is 5 because the three refused sets are journaled along with the two that
  // succeeded.
  EXPECT_EQ(host.journal().count("PDFSettings.Option="), 5);
}

TEST(Calls, ContainerEditingMakesTheContentsTheActiveLayer) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto frame = doc.byLabel("frame");
  // Leaving edit mode before entering it fails with E_FAIL.
  EXPECT_EQ(ErrorOf([&] { frame.PowerClip().LeaveEditMode(); }), E_FAIL);
  frame.PowerClip().EnterEditMode();
  EXPECT_EQ(host.containerEditDepth(doc), 1);
  // While a container is being edited, its contents become the active layer, with Index 0, and
  // that layer's Printable cannot be set.
  auto contents = doc.ActiveLayer();
  EXPECT_EQ(contents.Index(), 0);
  EXPECT_EQ(ErrorOf([&] { contents.SetPrintable(0); }), E_NOTIMPL);
  auto added = contents.CreateRectangle(1, 1, 2, 2);
  // The frame already held one shape. The new rectangle makes two and comes first as Item(1), that
  // is, frontmost.
  EXPECT_EQ(frame.PowerClip().Shapes().Count(), 2);
  EXPECT_TRUE(frame.PowerClip().Shapes().Item(1).sameObject(added));
  EXPECT_TRUE(host.application().ActiveLayer().sameObject(contents));
  // An unreachable container cannot be entered; activating a layer leaves every container.
  auto other = doc.ActivePage().ActiveLayer().CreateRectangle(0, 0, 5, 5);
  // ErrorOf returning S_OK means the PowerClip call on the duplicate threw nothing.
  EXPECT_EQ(ErrorOf([&] { other.Duplicate().PowerClip(); }), S_OK);
  doc.byLabel("a").AddToPowerClip(other, VARIANT_TRUE);
  EXPECT_EQ(ErrorOf([&] { other.PowerClip().EnterEditMode(); }), E_FAIL);
  doc.ActivePage().Layers().Item(2).Activate();
  EXPECT_EQ(host.containerEditDepth(doc), 0);
  // Adding a shape to its own container is refused with E_INVALIDARG.
  EXPECT_EQ(ErrorOf([&] { frame.AddToPowerClip(frame, 0); }), E_INVALIDARG);
}

// The selection holds each shape once, also after a call replaces it.
TEST(Calls, SelectionHoldsEachShapeOnceAcrossAddsAndReplaces) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());  // "a" selected
  // The ids are sorted, so each comparison is independent of the order in which shapes joined the
  // selection.
  auto ids = [&] {
    std::vector<LONG> out;
    kxhost::ShapeRange range = doc.SelectionRange();
    for (LONG i = 1; i <= range.Count(); ++i) out.push_back(range.Item(i).StaticID());
    std::sort(out.begin(), out.end());
    return out;
  };
  const LONG a = doc.byLabel("a").StaticID(), txt = doc.byLabel("txt").StaticID(), grp = doc.byLabel("grp").StaticID();
  doc.byLabel("txt").AddToSelection();
  doc.byLabel("a").AddToSelection();
  // Adding txt a second time must not make it appear twice.
  doc.byLabel("txt").AddToSelection();
  EXPECT_EQ(ids(), (std::vector<LONG>{a, txt}));  // ids in file order: a < txt < grp
  EXPECT_TRUE(doc.byLabel("txt").Selected());
  EXPECT_FALSE(doc.byLabel("grp").Selected());

  // CreateSelection replaces the whole selection with grp alone, so a is deselected.
  doc.byLabel("grp").CreateSelection();
  EXPECT_FALSE(doc.byLabel("a").Selected());
  doc.byLabel("a").AddToSelection();
  EXPECT_EQ(ids(), (std::vector<LONG>{a, grp}));

  // txt joins a selection that was replaced and is still held only once.
  doc.byLabel("txt").AddToSelection();
  EXPECT_EQ(ids(), (std::vector<LONG>{a, txt, grp}));
}
