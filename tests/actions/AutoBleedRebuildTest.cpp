// How a rebuilt piece returns: on its own layer, at its place, in its place
// of the stacking order, and how a failing run is taken back.
#include "AutoBleedFixture.h"

#include <kxplatform/ComBase.h>

#include <algorithm>

using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;

class AutoBleedRebuild : public AutoBleedFixture {};

TEST_F(AutoBleedRebuild, ResultGroupsReturnToTheirLayersInStackingOrder) {
  // "a" in front of "b" on the first layer (overlapping), "c" on the second.
  Open(BleedPageJson({{"图层 1", RectJson("a", 10, 10, 100, 64, R"("name": "front")") + ", " +
                                     RectJson("b", 50, 40, 140, 94, R"("name": "back")")},
                      {"图层 2", RectJson("c", 150, 150, 240, 204, R"("name": "other")")}}));
  auto parameter = Execute(KxAutoBleedActionParameter::kVector, 1, 90, 54);
  ASSERT_EQ(parameter->status, 2);

  std::vector<kxhost::Shape> first = LayerShapes(L"图层 1");
  ASSERT_EQ(first.size(), 2u);
  ExpectBox(first[0], {9, 9, 101, 65});
  ExpectBox(first[1], {49, 39, 141, 95});
  EXPECT_EQ(Members(first[0]).at(0).Name(), L"矢量出血");
  std::vector<kxhost::Shape> second = LayerShapes(L"图层 2");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].Type(), kxhost::ShapeGroup);
  ExpectBox(second[0], {149, 149, 241, 205});

  EXPECT_FALSE(FindLayer(L"TempLayer"));
  EXPECT_EQ(doc.ActivePage().Layers().Count(), 3);
  // The frontmost piece is rebuilt last; its layer stays active.
  EXPECT_EQ(doc.ActiveLayer().Name(), L"图层 1");
  // A named run restores the settings it forced.
  EXPECT_EQ(doc.ReferencePoint(), 9);
  EXPECT_EQ(doc.Unit(), kxhost::UnitMillimeter);
}

TEST_F(AutoBleedRebuild, RestoresTheReferencePointAndUnitOfANamedRun) {
  std::string json = BleedPageJson({{"图层 1", RectJson("a", 10, 10, 100, 64)}});
  json.replace(json.find(R"("unit": 3, "referencePoint": 9)"), 30, R"("unit": 4, "referencePoint": 5)");
  Open(json);
  auto parameter = Execute(KxAutoBleedActionParameter::kVector, 1, 90, 54);
  ASSERT_EQ(parameter->status, 2);
  EXPECT_EQ(doc.Unit(), kxhost::UnitCentimeter);
  EXPECT_EQ(doc.ReferencePoint(), 5);
  doc.SetUnit(kxhost::UnitMillimeter);
  ExpectBox(LayerShapes(L"图层 1").at(0), {9, 9, 101, 65});
}

TEST_F(AutoBleedRebuild, UnknownModeStillRebuildsEachPieceWithoutBleed) {
  Open(BleedPageJson(
      {{"图层 1", RectJson("a", 10, 10, 100, 64, R"("outline": {"width": 0.2, "color": {"cmyk": [0, 0, 0, 100]}})")}}));
  auto parameter = Execute(7, 1, 90, 54);
  ASSERT_EQ(parameter->status, 2);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0].Type(), kxhost::ShapeGroup);
  std::vector<kxhost::Shape> members = Members(shapes[0]);
  ASSERT_EQ(members.size(), 1u);
  ExpectBox(members[0], {10, 10, 100, 64});
  // The member spans the artwork: its thin outline goes all the same.
  EXPECT_EQ(members[0].Outline().Type(), 0);
  EXPECT_FALSE(FindLayer(L"TempLayer"));
}

TEST_F(AutoBleedRebuild, SecondRunOnBledCardsChangesNothing) {
  // The vector modes bleed a card to exactly the finished size plus the
  // bleed (up to rounding), so the next run finds nothing to do.
  for (int mode : {KxAutoBleedActionParameter::kVector, KxAutoBleedActionParameter::kVectorBitmap}) {
    SCOPED_TRACE(mode);
    Open(BleedPageJson(
        {{"图层 1",
          RectJson("a", 10, 10, 100, 64) + ", " + R"({"type": 7, "members": [)" + RectJson("f", 110, 10, 200, 64) +
              ", " +
              R"({"type": 6, "frame": [120, 30, 180, 40], "text": {"string": "卡片", "font": "Noto Sans CJK SC", "size": 10}}]})"}}));
    ASSERT_EQ(Execute(mode, 1, 90, 54)->status, 2);
    const std::string once = standin::dumpCanonical(doc);
    host.journal().clear();
    ASSERT_EQ(Execute(mode, 1, 90, 54)->status, 2);
    EXPECT_EQ(standin::dumpCanonical(doc), once);
    EXPECT_EQ(host.journal().count("Shape.Duplicate"), 0);
  }
}

TEST_F(AutoBleedRebuild, HostErrorMidRunRollsTheWholeRunBack) {
  Open(BleedPageJson({{"图层 1", RectJson("a", 10, 10, 100, 64) + ", " + RectJson("b", 110, 10, 200, 64)}}));
  const std::string before = standin::dumpCanonical(doc);
  // The second piece's grouping fails after the first piece was rebuilt.
  host.faults().failOn("ShapeRange.Group", 2);
  auto parameter = Execute(KxAutoBleedActionParameter::kVector, 1, 90, 54);
  EXPECT_EQ(parameter->status, 5);
  ASSERT_NE(parameter->Message(), nullptr);
  EXPECT_EQ(std::wstring(parameter->Message()), L"执行时发生未知异常");
  // The host's code and text are logged next to the unknown error.
  const std::vector<std::string> log = TakeLog();
  const auto unknown = std::find(log.begin(), log.end(), "执行时发生未知异常");
  ASSERT_NE(unknown, log.end());
  ASSERT_NE(unknown + 1, log.end());
  EXPECT_EQ(unknown[1], "宿主调用失败 0x80004005 Unspecified error");
  EXPECT_EQ(standin::dumpCanonical(doc), before);
  EXPECT_EQ(host.openGroupDepth(doc), 0);
  EXPECT_EQ(host.counters().finishingCalls, 0);
}

TEST_F(AutoBleedRebuild, LogsStartAndEnd) {
  Open(BleedPageJson({{"图层 1", RectJson("a", 10, 10, 102, 66)}}));
  TakeLog();
  auto parameter = MakeParameter(KxAutoBleedActionParameter::kVector, 1, 90, 54, 0.2, false);
  action.Execute(*parameter, 0);
  const std::vector<std::string> lines = TakeLog();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "开始执行\"自动出血\"...");
  EXPECT_EQ(lines.back(), "\"自动出血\"执行完成");
}

TEST_F(AutoBleedRebuild, UndoOfARunInAnyModePutsTheCardsBackExactly) {
  // Cards as the sheets hold them: groups of a background, a logo curve and
  // a text, one with a group inside, beside a plain rectangle.
  const std::string card =
      R"({"type": 7, "members": [)" + RectJson("bg", 10, 10, 100, 64) +
      R"(, {"type": 7, "members": [{"type": 3, "paths": [{"closed": true, "pts": [[20, 20], [30, 20], [25, 28]]}]}]},
      {"type": 6, "frame": [20, 40, 80, 50], "text": {"string": "卡片", "font": "Noto Sans CJK SC", "size": 10}}]})";
  for (int mode : {KxAutoBleedActionParameter::kMirror, KxAutoBleedActionParameter::kImageStrips,
                   KxAutoBleedActionParameter::kVector, KxAutoBleedActionParameter::kVectorBitmap}) {
    SCOPED_TRACE(mode);
    Open(BleedPageJson({{"图层 1", card + ", " + RectJson("a", 110, 10, 200, 64)}}));
    doc.ClearSelection();
    const std::string before = standin::dumpCanonical(doc);
    ASSERT_EQ(Execute(mode, 1, 90, 54)->status, 2);
    ASSERT_NE(standin::dumpCanonical(doc), before);
    doc.Undo(1);
    EXPECT_EQ(standin::dumpCanonical(doc), before);
  }
}
