// The layout and paging buttons of the docker through the host program with
// the core: one command group each, no rollback, no box, and the pages and
// pieces where they belong in the dump.
#include "HostProgramRun.h"
#include "LayoutTestSupport.h"

#include <KxProductModelRecord.h>

namespace {

// A card as the user leaves it: a group holding its artwork.
std::string CardGroup(const std::string& label, double left, double bottom, double width = 90, double height = 54) {
  // The group carries the label and holds the artwork, whose label gets the -art suffix.
  return R"({"label":")" + label + R"(","type":7,"members":[)" + Card(label + "-art", left, bottom, width, height) +
         "]}";
}

// Each test writes a fixture, runs a script on it in the host program, and checks the log and the
// resulting dump.
class LayoutEndToEnd : public HostProgramTest {
 protected:
  // Writes the fixture, so that its ids can be looked up.
  void Prepare(const std::string& json) { document_ = WriteDocument("fixture.cdr", json); }
  // Opens the prepared fixture, runs the script lines and dumps the document.
  HostRun RunPrepared(const QString& lines) {
    // The dump path is set here, so Dumped reads a real file only after a run.
    dump_ = dir.path() + "/after.json";
    // The script opens the fixture, runs the given lines, dumps the document and quits.
    return Run(QString("open \"%1\"\n%2\ndump \"%3\"\nquit\n").arg(document_, lines, dump_));
  }
  HostRun RunOn(const std::string& json, const QString& lines) {
    Prepare(json);
    return RunPrepared(lines);
  }
  // Reopens the fixture to look the id up, so Prepare must have been called first.
  long Id(const std::string& label) const { return IdOf(document_, label); }
  DumpedDocument Dumped() const { return DumpedDocument(dump_); }

  void ExpectOneCleanGroup(const HostRun& run, const char* name) {
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(CommandGroups(run, name), 1) << run.log.toStdString();
    // A total of 1 rules out any further command group besides the named one.
    EXPECT_EQ(CommandGroups(run), 1);
    EXPECT_EQ(Rollbacks(run), 0);
    EXPECT_TRUE(MessageBoxes().isEmpty()) << MessageBoxes().toStdString();
  }
  void ExpectLeftBottom(const DumpedDocument& dump, const std::string& label, double left, double bottom) {
    const auto box = dump.Box(Id(label));
    EXPECT_NEAR(box[0], left, 1e-4) << label;
    EXPECT_NEAR(box[1], bottom, 1e-4) << label;
  }

  QString document_;
  QString dump_;
};

TEST_F(LayoutEndToEnd, AlignmentButtonsLayTheCardsOutOnTheGrid) {
  struct Case {
    const char* button;
    const char* name;
    std::string cards;
  };
  // The four cards start a few units off their places, fronts and backs in two clusters, and both
  // buttons must bring them to the same grid.
  const Case cases[] = {
      {"pb_AlignmentV", "垂直对齐",
       Join({CardGroup("f1", 5, 200), CardGroup("f2", 8, 100), CardGroup("b1", 150, 205), CardGroup("b2", 148, 98)})},
      {"pb_AlignmentH", "水平对齐",
       Join({CardGroup("f1", 10, 200), CardGroup("f2", 120, 205), CardGroup("b1", 12, 50), CardGroup("b2", 118, 45)})},
  };
  // The user is remembered once; the configuration stays in the folder across all runs of the
  // loop.
  RememberUser();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const HostRun run = RunOn(PageJson(c.cards), QString("click %1").arg(c.button));
    ExpectOneCleanGroup(run, c.name);
    const DumpedDocument dump = Dumped();
    ASSERT_TRUE(dump.IsValid());
    // 182 = 90 + 2 + 90 and 110 = 54 + 2 + 54: two cards each way with a gap of 2, matching the
    // positions below.
    EXPECT_EQ(dump.PageSize(1), (std::array<double, 2>{182, 110}));
    ExpectLeftBottom(dump, "f1", 0, 56);
    ExpectLeftBottom(dump, "f2", 0, 0);
    ExpectLeftBottom(dump, "b1", 92, 56);
    ExpectLeftBottom(dump, "b2", 92, 0);
  }
}

TEST_F(LayoutEndToEnd, MakeUpAndGripperMarginUseTheChosenProductModel) {
  RememberUser();
  StoreProductModels({KxProductModelRecord{"名片", 4, 4, 92, 56}});
  const std::string cards = Join({CardGroup("f", 10, 200, 60, 56), CardGroup("b", 150, 200, 60, 56)});
  struct Case {
    const char* button;
    const char* name;
    double backLeft;
  };
  // Make-up puts the back's piece on its left; the gripper margin centres the design in its block.
  for (const Case& c : {Case{"pb_filled", "补齐", 94 + 32}, Case{"pb_bite", "留咬口", 94 + 16}}) {
    SCOPED_TRACE(c.button);
    // The bleed width is set to 1 in the docker before the button is clicked.
    const HostRun run = RunOn(PageJson(cards), QString("set dBox_bleedwidth=1\nclick %1").arg(c.button));
    ExpectOneCleanGroup(run, c.name);
    const DumpedDocument dump = Dumped();
    ASSERT_TRUE(dump.IsValid());
    // For make-up, the back's left 94 + 32 = 126 plus its width 60 reaches the page width 186.
    EXPECT_EQ(dump.PageSize(1), (std::array<double, 2>{186, 56}));
    ExpectLeftBottom(dump, "b", c.backLeft, 0);
  }
}

// Cards in a left (front) and a right (back) column, top down, as groups.
std::string CardColumns(int fronts, int backs) {
  // Fronts stand at x 0 and backs at x 110, each card 60 below the one before, starting from
  // bottom 230.
  std::vector<std::string> cards;
  for (int i = 0; i < fronts; ++i) cards.push_back(CardGroup("f" + std::to_string(i + 1), 0, 230 - i * 60));
  for (int i = 0; i < backs; ++i) cards.push_back(CardGroup("b" + std::to_string(i + 1), 110, 230 - i * 60));
  return Join(cards);
}

TEST_F(LayoutEndToEnd, AutoPagingMovesTheCardsOntoFacePages) {
  RememberUser();
  const HostRun run = RunOn(PageJson(CardColumns(2, 2)), "set dBox_bleedwidth=1\nclick pb_autoPage");
  ExpectOneCleanGroup(run, "自动分页");
  const DumpedDocument dump = Dumped();
  ASSERT_TRUE(dump.IsValid());
  EXPECT_EQ(dump.PageNames(), (std::vector<std::string>{"正面", "背面"}));
  // One card wide and two tall: 54 + 2 + 54 = 110.
  EXPECT_EQ(dump.PageSize(1), (std::array<double, 2>{90, 110}));
  EXPECT_EQ(dump.PageSize(2), (std::array<double, 2>{90, 110}));
  for (const char* label : {"f1", "f2"}) EXPECT_EQ(dump.PageOf(Id(label)), 1) << label;
  for (const char* label : {"b1", "b2"}) EXPECT_EQ(dump.PageOf(Id(label)), 2) << label;
  // f1 takes the top slot on the front page and b2 the bottom slot on the back page.
  ExpectLeftBottom(dump, "f1", 0, 56);
  ExpectLeftBottom(dump, "b2", 0, 0);
}

TEST_F(LayoutEndToEnd, SmartPagingGivesEachCardItsPage) {
  RememberUser();
  const std::string json = PagesJson({{"正面", Join({CardGroup("f1", 0, 200), CardGroup("f2", 0, 100)})},
                                      {"背面", Join({CardGroup("b1", 0, 200), CardGroup("b2", 0, 100)})}});
  const HostRun run = RunOn(json, "click pb_smartPage");
  ExpectOneCleanGroup(run, "智能分页");
  const DumpedDocument dump = Dumped();
  ASSERT_TRUE(dump.IsValid());
  // Four pages alternating front and back, each name numbered.
  EXPECT_EQ(dump.PageNames(), (std::vector<std::string>{"正面-1", "背面-1", "正面-2", "背面-2"}));
  const std::pair<const char*, int> pages[] = {{"f1", 1}, {"b1", 2}, {"f2", 3}, {"b2", 4}};
  for (const auto& [label, page] : pages) {
    EXPECT_EQ(dump.PageOf(Id(label)), page) << label;
    // Each page is cut to the card's 90 by 54, with the card at the origin.
    EXPECT_EQ(dump.PageSize(page), (std::array<double, 2>{90, 54})) << label;
    ExpectLeftBottom(dump, label, 0, 0);
  }
}

TEST_F(LayoutEndToEnd, ReversePagingAsksForTheFacesInItsDialog) {
  RememberUser();
  const std::string json = PagesJson({{"正面-1", CardGroup("p1", 10, 10)}, {"正面-2", CardGroup("p2", 10, 10)}});
  // The dialog line comes before the click that opens the dialog, so its answer is ready when it
  // appears.
  const HostRun run = RunOn(json, "dialog KxReversePagingDialog click btn_OK\nclick pb_revocationPage");
  ExpectOneCleanGroup(run, "拆销分页");
  const DumpedDocument dump = Dumped();
  ASSERT_TRUE(dump.IsValid());
  ASSERT_EQ(dump.PageNames().size(), 1u);
  // One page 90 + 2 + 90 = 182 wide, with p1 at 0 and p2 at 92.
  EXPECT_EQ(dump.PageSize(1), (std::array<double, 2>{182, 54}));
  ExpectLeftBottom(dump, "p1", 0, 0);
  ExpectLeftBottom(dump, "p2", 92, 0);
}

TEST_F(LayoutEndToEnd, MakeUVPutsTheVarnishOnItsPage) {
  RememberUser();
  // The fixture is prepared on its own, because the select line needs uv's id before the script is
  // built.
  Prepare(PageJson(CardColumns(2, 2) + "," + CardGroup("uv", 150, 10, 60, 30)));
  const HostRun run = RunPrepared(QString("select %1\nclick pb_makeUV").arg(Id("uv")));
  ExpectOneCleanGroup(run, "UV制作");
  const DumpedDocument dump = Dumped();
  ASSERT_TRUE(dump.IsValid());
  // The first page keeps an empty name, and a second page is added for the varnish.
  EXPECT_EQ(dump.PageNames(), (std::vector<std::string>{"", "UV页面"}));
  EXPECT_EQ(dump.PageSize(1), (std::array<double, 2>{182, 110}));
  EXPECT_EQ(dump.PageSize(2), (std::array<double, 2>{182, 110}));
  // b1 sits in the top-right cell of the 182 by 110 grid, at (92, 56).
  ExpectLeftBottom(dump, "b1", 92, 56);
}

}  // namespace
