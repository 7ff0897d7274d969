// The layout and paging buttons of the docker through the host program with
// the core: one command group each, no rollback, no box, and the pages and
// pieces where they belong in the dump.
#include "HostProgramRun.h"
#include "LayoutTestSupport.h"

#include <KxProductModelRecord.h>

namespace {

// A card as the user leaves it: a group holding its artwork.
std::string CardGroup(const std::string& label, double left, double bottom, double width = 90, double height = 54) {
  return R"({"label":")" + label + R"(","type":7,"members":[)" + Card(label + "-art", left, bottom, width, height) +
         "]}";
}

class LayoutEndToEnd : public HostProgramTest {
 protected:
  // Opens the fixture, runs the script lines and dumps the document.
  HostRun RunOn(const std::string& json, const QString& lines) {
    document_ = WriteDocument("fixture.cdr", json);
    dump_ = dir.path() + "/after.json";
    return Run(QString("open \"%1\"\n%2\ndump \"%3\"\nquit\n").arg(document_, lines, dump_));
  }
  long Id(const std::string& label) const { return IdOf(document_, label); }
  DumpedDocument Dumped() const { return DumpedDocument(dump_); }

  void ExpectOneCleanGroup(const HostRun& run, const char* name) {
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(CommandGroups(run, name), 1) << run.log.toStdString();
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
  const Case cases[] = {
      {"pb_AlignmentV", "垂直对齐",
       Join({CardGroup("f1", 5, 200), CardGroup("f2", 8, 100), CardGroup("b1", 150, 205), CardGroup("b2", 148, 98)})},
      {"pb_AlignmentH", "水平对齐",
       Join({CardGroup("f1", 10, 200), CardGroup("f2", 120, 205), CardGroup("b1", 12, 50), CardGroup("b2", 118, 45)})},
  };
  RememberUser();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const HostRun run = RunOn(PageJson(c.cards), QString("click %1").arg(c.button));
    ExpectOneCleanGroup(run, c.name);
    const DumpedDocument dump = Dumped();
    ASSERT_TRUE(dump.IsValid());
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
    const HostRun run = RunOn(PageJson(cards), QString("set dBox_bleedwidth=1\nclick %1").arg(c.button));
    ExpectOneCleanGroup(run, c.name);
    const DumpedDocument dump = Dumped();
    ASSERT_TRUE(dump.IsValid());
    EXPECT_EQ(dump.PageSize(1), (std::array<double, 2>{186, 56}));
    ExpectLeftBottom(dump, "b", c.backLeft, 0);
  }
}

}  // namespace
